#pragma once
// Background music: a level song while a run is on, silence after a loss. Clips and fades are
// not wired in yet; the player keeps what it would play.
#include <string>

#include "platform/engine.h"
#include "platform/ref.h"

class Music : public platform::Component {
 public:
  static platform::Ref<Music> instance;

  void Awake() override;
  static void Play(const std::string& scene);
  static void Stop();
  const std::string& Playing() const { return playing_; }

 private:
  std::string playing_;
};
