/*
 * Opens a scrolling list of options over the canvas and turns a click on a row into a new value.
 * OnPointerClick toggles between Show, which builds a full-canvas blocker and the list from
 * scratch, and Hide, which destroys both. A row's click goes through OnSelectItem, which closes
 * the list and sets the value; a click on the blocker only closes. list_ and blocker_ refer to
 * what is open, and the methods that change the value or the options also rewrite the caption.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace platform::ui {

namespace {

class DropdownItem : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner.get()) d->OnSelectItem(index);
  }
};

class DropdownBlocker : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner.get()) d->Hide();
  }
};

}  // namespace

int Dropdown::Clamp(int index) const {
  // An empty list gives 0, as std::clamp must not get an upper bound of -1 below its lower one.
  return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int before = value_;
  SetValueWithoutNotify(index);
  // Compared after clamping: with three options and value 2, SetValue(7) lands on 2 again and
  // raises nothing.
  if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get())
    t->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                  ? options[static_cast<size_t>(value_)]
                  : "";
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the canvas, not under this object, so it would stay open without this.
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnSelectItem(int index) {
  // Closed first, so listeners of onValueChanged run with the list already hidden.
  Hide();
  SetValue(index);
}

void Dropdown::Show() {
  auto* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  if (IsExpanded() || !canvas || !isActiveAndEnabled()) return;
  Engine& eng = engine();
  Transform* root = &canvas->transform();

  // Under the canvas and last among its children: drawn over everything, hit first.
  GameObject* blocker = CreateUIObject(eng, "Blocker", root);
  // Made before the list and so beneath it: rows get their own clicks, and a click elsewhere lands
  // here and closes.
  blocker->GetComponent<RectTransform>()->Stretch();
  blocker->AddComponent<Image>()->color = Color::Clear();
  blocker->AddComponent<DropdownBlocker>()->owner = this;

  const auto corners = rt->CanvasCorners();  // bl, tl, tr, br
  const float width = glm::length(corners[3] - corners[0]);
  const float h = itemHeight > 0 ? itemHeight : rt->rect().height;
  const float total = h * static_cast<float>(options.size());
  // The list stays inside the canvas: below the box when it fits there (or has the more room),
  // else above it; what does not fit scrolls.
  const float half = canvas->size().y * 0.5f;
  const float margin = h * 0.5f;
  // With half 960, rows of 100 and a box from y -600 to -500, below is 310 and above 1410; eight
  // rows need 800, so the list opens upward.
  const float below = corners[0].y + half - margin;
  const float above = half - corners[1].y - margin;
  bool down = below >= total || below >= above;
  // Room for one row at least, even with the box at the canvas edge.
  float room = std::max(h, down ? below : above);
  glm::vec2 at = down ? corners[0] : corners[1];
  float listWidth = width;
  // A given area overrides that choice: the list hangs from the box's bottom or the area's top,
  // whichever is lower, down to the area's bottom.
  if (RectTransform* area = listArea.get()) {
    const auto a = area->CanvasCorners();
    down = true;
    room = std::max(h, std::min(corners[0].y, a[1].y) - a[0].y);
    at = {a[0].x, std::min(corners[0].y, a[1].y)};
    listWidth = glm::length(a[3] - a[0]);
  }
  float shown = std::min(total, room);
  // For rows of 100 and room 560 this gives 5.5 rows, 550.
  if (listArea && total > room)
    shown = (std::floor(room / h - 0.5f) + 0.5f) * h;  // half a row peeks out
  GameObject* list = CreateUIObject(eng, "Dropdown List", root);
  auto* lrt = list->GetComponent<RectTransform>();
  lrt->pivot = down ? glm::vec2(0, 1) : glm::vec2(0, 0);
  lrt->anchoredPosition = at;
  lrt->sizeDelta = {listWidth, shown};
  list->AddComponent<Image>()->color = listColor;
  GameObject* content = CreateUIObject(eng, "Content", &list->transform());
  auto* crt = content->GetComponent<RectTransform>();
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, total};
  // The chosen item in the middle of the list, as far as the ends allow.
  const float centred = h * static_cast<float>(value_) - (shown - h) * 0.5f;
  // With ten rows of 100 and 550 shown, row 6 gives 375, row 0 is held at 0 and row 9 at 450.
  crt->anchoredPosition = {0, std::clamp(centred, 0.0f, total - shown)};
  auto* scroll = list->AddComponent<ScrollRect>();
  scroll->content = crt;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;

  float fontSize = itemFontSize;
  if (fontSize <= 0) fontSize = captionText ? captionText->fontSize : 40.0f;
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject* item =
        CreateUIObject(eng, "Item " + std::to_string(i) + ": " + options[i], &content->transform());
    auto* irt = item->GetComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    irt->sizeDelta = {0, h};
    irt->anchoredPosition = {0, -h * static_cast<float>(i)};
    item->AddComponent<Image>()->color =
        static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    auto* handler = item->AddComponent<DropdownItem>();
    handler->owner = this;
    handler->index = static_cast<int>(i);
    GameObject* label = CreateUIObject(eng, "Label", &item->transform());
    auto* lr = label->GetComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->SetOffsets({fontSize * 0.5f, 0}, {-fontSize * 0.5f, 0});
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->fontSize = fontSize;
    text->color = itemTextColor;
    text->alignment = rightToLeft ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    text->wrap = false;  // one line per item: a long name shrinks instead
    text->raycastTarget = false;
  }
  blocker_ = blocker;
  list_ = list;
  // Last, so the callback gets a finished list and a Hide from it finds both references set.
  if (onListCreated) onListCreated(*list);
}

void Dropdown::Hide() {
  // A reference already empty is skipped, so Hide may be called with nothing open.
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* go = r->get()) {
      go->SetActive(false);  // out of the way at once; gone at the end of the frame
      engine().Destroy(go);
    }
    r->reset();
  }
}

}  // namespace platform::ui
