#pragma once
// The rating caption on the tutorial's zone art: "Bad" until an authored event says better.
#include "platform/engine.h"

namespace platform {
class TextMesh;
}

class ZonesTutorial : public platform::Component {
 public:
  platform::TextMesh* Text = nullptr;

  void Start() override { ToBad(); }
  void ToBad();
  void ToGood();
  void ToExcelent();
};
