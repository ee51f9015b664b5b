/*
 * Creates the catalog's items in order, alternating sides and stepping down, then sizes the scroll
 * content to fit them.
 */
#include "skins/skins_ui.h"

#include <cmath>

#include "levels/game_config.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
#include "skins/skin_component.h"

void SkinsUI::Start() {
  if (!Config) return;
  pointY = -Margin;
  const auto& pack = Config->skinsParameters.skinConfigDataPack;
  for (std::size_t i = 0; i < pack.size(); ++i) {
    pointX = (i % 2 == 0 ? -0.5f : 0.5f) * Width;
    platform::GameObject* item = engine().Instantiate(SkinItemTemplate, SkinParent);
    // A failed item takes no row, as pointY moves only after success.
    if (!item) continue;
    if (auto* rt = item->GetComponent<platform::ui::RectTransform>())
      rt->anchoredPosition = {pointX, pointY};
    else
      item->transform().SetLocalPosition(glm::vec3(pointX, pointY, 0));
    if (auto* skin = item->GetComponent<SkinComponent>()) {
      Points.push_back(skin);
      skin->SetData(pack[i].Skin);
    }
    // With the defaults, three items sit at -200, -500 and -800 and pointY ends at -1100; taking
    // back one step and adding the margin gives a content height of 1000.
    pointY += Height;
  }
  // The list scrolls over every item with a margin at each end.
  if (Content)
    Content->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                       std::fabs(pointY - Height) + Margin);
}
