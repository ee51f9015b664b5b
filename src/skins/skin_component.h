#pragma once
// One item of the skins list: the skin's look, its price badge or video badge, its frame.
#include <string>

#include "core/callback_list.h"
#include "platform/engine.h"
#include "skins/skin_state.h"

namespace platform::ui {
class Graphic;
class Text;
}  // namespace platform::ui

class SkinComponent : public platform::Component {
 public:
  platform::ui::Graphic* Frame = nullptr;
  platform::ui::Text* Coins = nullptr;
  platform::Transform* SkinParent = nullptr;
  platform::GameObject* PriceParent = nullptr;
  platform::GameObject* AdParent = nullptr;
  SkinData skinData;
  SaveStruct saveStruct;
  std::string name;
  bool init = false;
  float LookScale = 0.6f;  // of the preview look, in the list

  void Start() override;
  void OnDestroy() override;

  void OnClick_Skin();
  void SetState(const SaveStruct& s);
  void SetData(const SkinData& d);
  const SkinData& GetData() const { return skinData; }
  const SaveStruct& GetSaveStruct() const { return saveStruct; }

 private:
  void RefreshFrame();
  core::ListenerId stateListener_ = 0;
  bool centred_ = false;
};
