#pragma once
// A choice among strings: a click opens a list over everything else on the canvas, kept inside
// the canvas and scrolling (drag with inertia, wheel) when it is longer; choosing an item sets
// the value. A tap outside the open list closes it.
#include <functional>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;      // shows the chosen option
  float itemHeight = 0.0f;    // canvas units; 0 = the dropdown's own height
  float itemFontSize = 0.0f;  // canvas units; 0 = the caption's size (else 40)
  Color listColor = Color::White();
  Color itemColor = Color::White();
  Color selectedItemColor{0.85f, 0.85f, 0.85f, 1.0f};
  Color itemTextColor = Color::Black();
  // Called with the list's root after it is built (the scene author adds its components).
  std::function<void(GameObject& list)> onListCreated;
  // When set, the list opens below the box inside this rect, as wide as it; what does not fit
  // scrolls, and the last row shown is cut in half so the list tells that it goes on.
  Ref<RectTransform> listArea;
  bool rightToLeft = false;  // items start at the right
  core::CallbackList<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int index);  // clamped; raises onValueChanged when it changes
  void SetValueWithoutNotify(int index);
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& more);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  GameObject* listObject() const { return list_.get(); }
  // Same as a click on item `index` of the open list.
  void OnSelectItem(int index);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  int Clamp(int index) const;
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace platform::ui
