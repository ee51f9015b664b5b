#pragma once
// Keeps its object alive across scenes; a later copy (a scene carrying it loaded again)
// removes itself.
#include "platform/engine.h"

class Singleton : public platform::Component {
 public:
  static platform::Ref<Singleton> instance;
  void Awake() override;
};
