#include "menu/load_scene_override.h"

#include "core/log.h"
#include "platform/scene.h"
#include "platform/ui/event_system.h"
#include "services/rate_call.h"

platform::Ref<LoadSceneOverride> LoadSceneOverride::instance;

void LoadSceneOverride::Awake() {
  if (instance && instance.get() != this) {
    engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  loadedListener_ = engine().sceneLoaded.Add([this](platform::Scene& s) { OnSceneLoaded(s); });
}

void LoadSceneOverride::OnDestroy() {
  if (instance.get() != this) return;
  engine().sceneLoaded.Remove(loadedListener_);
}

LoadSceneOverride* LoadSceneOverride::Ensure(platform::Engine& engine) {
  if (LoadSceneOverride* l = instance.get(); l && &l->engine() == &engine) return l;
  return engine.CreateObject("LoadSceneOverride")->AddComponent<LoadSceneOverride>();
}

void LoadSceneOverride::LoadScene(const std::string& Scene, bool LoadAsync) {
  LoadSceneOverride* loader = instance.get();
  if (!loader) return;
  RateCall::CheckOnSceneLoad();
  if (LoadAsync)
    loader->StartSequence(loader->LoadAsyncSequence(Scene));
  else
    loader->engine().LoadScene(Scene);
}

core::Sequence LoadSceneOverride::LoadAsyncSequence(std::string scene) {
  if (!asyncLoad) {
    asyncLoad = engine().LoadSceneAsync(scene);
    while (asyncLoad && !asyncLoad->isDone) co_await core::Wait::Frame();
    asyncLoad.reset();
  }
}

void LoadSceneOverride::OnSceneLoaded(platform::Scene&) {
  auto* input = engine().FindObjectOfType<platform::ui::EventSystem>();
  if (!input) return;
  core::Log::Info("Input Off");
  input->SetEnabled(false);
  platform::Ref<platform::ui::EventSystem> ref(input);
  StartSequence([](platform::Ref<platform::ui::EventSystem> in) -> core::Sequence {
    co_await core::Wait::EndOfFrame();
    if (!in) co_return;
    core::Log::Info("Input On");
    in->SetEnabled(true);
  }(ref));
}
