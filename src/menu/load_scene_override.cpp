/*
 * Wraps scene changes in shared steps: the rate check runs before a load, temporary currency is
 * cleared after it, and UI input is switched off when a scene has loaded. The static LoadScene
 * calls work through the one persistent instance, which Ensure can create, while the input block
 * hangs on the engine's sceneLoaded event.
 */
#include "menu/load_scene_override.h"

#include "core/log.h"
#include "economy/currency_manager.h"
#include "platform/scene.h"
#include "platform/ui/event_system.h"
#include "services/rate_call.h"

platform::Ref<LoadSceneOverride> LoadSceneOverride::instance;

void LoadSceneOverride::Awake() {
  if (instance && instance.get() != this) {
    // A duplicate goes before it registers a listener, so a scene load is handled once.
    engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  // Sequences started here have to outlive the scene that is being replaced.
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

LoadSceneOverride::PerLoadSteps& LoadSceneOverride::Steps() {
  static PerLoadSteps steps;
  return steps;
}

void LoadSceneOverride::RateCheck() {
  RateCall::CheckOnSceneLoad();
  if (Steps().RateCheck) Steps().RateCheck();
}

void LoadSceneOverride::ClearCoins() {
  CurrencyManager::ClearCurrency(CurrencyType::Temporary);
  if (Steps().ClearTemporaryCoins) Steps().ClearTemporaryCoins();
}

void LoadSceneOverride::LoadScene(const std::string& Scene, bool LoadAsync) {
  RateCheck();
  if (LoadSceneOverride* loader = instance.get()) {
    if (LoadAsync)
      loader->StartSequence(loader->LoadAsyncSequence(Scene));
    else
      loader->engine().LoadScene(Scene);
  }
  ClearCoins();
}

void LoadSceneOverride::LoadScene(int Index, bool LoadAsync) {
  RateCheck();
  if (LoadSceneOverride* loader = instance.get()) {
    if (LoadAsync) {
      // An index out of range loads nothing, yet the coins are still cleared below.
      if (Index >= 0 && Index < loader->engine().SceneCount())
        loader->engine().LoadScene(Index);  // the engine has no asynchronous load by index
    } else {
      loader->engine().LoadScene(Index);
    }
  }
  ClearCoins();
}

// The name is taken by value because the sequence outlives the caller's string.
core::Sequence LoadSceneOverride::LoadAsyncSequence(std::string scene) {
  RateCheck();
  // While one asynchronous load runs, a further request is dropped.
  if (!asyncLoad) {
    asyncLoad = engine().LoadSceneAsync(scene);
    while (asyncLoad && !asyncLoad->isDone) co_await core::Wait::Frame();
    asyncLoad.reset();
  }
  ClearCoins();
}

void LoadSceneOverride::OnSceneLoaded(platform::Scene&) {
  auto* input = engine().FindObjectOfType<platform::ui::EventSystem>();
  if (!input) return;
  core::Log::Info("Input Off");
  input->SetEnabled(false);
  platform::Ref<platform::ui::EventSystem> ref(input);
  // The reference is passed as a parameter, not captured: captures would die with the temporary
  // lambda while the sequence still waits.
  StartSequence([](platform::Ref<platform::ui::EventSystem> in) -> core::Sequence {
    co_await core::Wait::EndOfFrame();
    // The event system may have been destroyed during the wait.
    if (!in) co_return;
    core::Log::Info("Input On");
    in->SetEnabled(true);
  }(ref));
}
