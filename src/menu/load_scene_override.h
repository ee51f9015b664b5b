#pragma once
// The one scene loader every screen goes through. Persistent: a later copy removes itself.
// Each load runs the rate-prompt check and clears the run's temporary coins, and blocks UI
// input for the first frame of the new scene, so the tap that changed the scene cannot also
// press something in the next one.
#include <functional>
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

  // Extra steps every load runs after its own (empty: skipped); tests watch the loads here.
  struct PerLoadSteps {
    // Runs after the rate prompt's check.
    std::function<void()> RateCheck;
    // Runs after the temporary coins are cleared (tests count the clears).
    std::function<void()> ClearTemporaryCoins;
  };
  static PerLoadSteps& Steps();

  // Without a loader no scene changes; the per-load steps still run.
  static void LoadScene(const std::string& Scene, bool LoadAsync);
  // By build index; nothing in the game calls it.
  static void LoadScene(int Index, bool LoadAsync);
  // The loader of `engine`, created (persistent) when there is none yet.
  static LoadSceneOverride* Ensure(platform::Engine& engine);

 private:
  core::Sequence LoadAsyncSequence(std::string scene);
  static void RateCheck();
  static void ClearCoins();
  void OnSceneLoaded(platform::Scene& scene);
  std::shared_ptr<platform::AsyncOperation> asyncLoad;
  core::ListenerId loadedListener_ = 0;
};
