#pragma once
// The one scene loader every screen goes through. Persistent: a later copy removes itself.
// Each load blocks UI input for the first frame of the new scene, so the tap that changed the
// scene cannot also press something in the next one.
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
struct AsyncOperation;
}

class LoadSceneOverride : public platform::Component {
 public:
  static platform::Ref<LoadSceneOverride> instance;

  void Awake() override;
  void OnDestroy() override;

  // Without a loader no scene changes.
  static void LoadScene(const std::string& Scene, bool LoadAsync);
  // The loader of `engine`, created (persistent) when there is none yet.
  static LoadSceneOverride* Ensure(platform::Engine& engine);

 private:
  core::Sequence LoadAsyncSequence(std::string scene);
  void OnSceneLoaded(platform::Scene& scene);
  std::shared_ptr<platform::AsyncOperation> asyncLoad;
  core::ListenerId loadedListener_ = 0;
};
