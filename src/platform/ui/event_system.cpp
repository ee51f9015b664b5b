#include "platform/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "core/log.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

namespace {

template <typename H>
bool HasHandler(GameObject* go) {
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object itself or its nearest ancestor with an enabled handler of that kind.
template <typename H>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Runs `call` on every enabled handler of the object; handlers may destroy or disable things.
template <typename H, typename F>
bool Execute(GameObject* go, F call) {
  if (!go) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& r : targets) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

std::vector<GameObject*> Chain(GameObject* go) {
  std::vector<GameObject*> out;
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    out.push_back(t->gameObject());
  return out;
}

}  // namespace

EventSystem* EventSystem::current(const Engine& engine) {
  if (auto* ui = engine.GetSystem<UISystem>()) return ui->CurrentEventSystem(engine);
  for (EventSystem* e : engine.FindObjectsOfType<EventSystem>())
    if (e->enabled()) return e;
  return nullptr;
}

//  Frame by frame, for one pointer (what the handlers see):
//   frame 1  Down over A   A: enter, down; drag target D (A or an ancestor): potential drag
//   frame 2  Move < 10 px  nothing but enter/exit when the hit object changes
//   frame 3  Move >= 10 px D: begin drag, drag; if the press went to another object than D,
//                          that object gets up now and no click follows
//   frame 4  Move          D: drag (enter/exit as the pointer crosses objects)
//   frame 5  Up over B     press object: up; click when B's click handler is the press object;
//                          D: end drag; the hovered chain: exit
void EventSystem::Update() {
  if (current(engine()) != this) return;
  auto* ui = engine().GetSystem<UISystem>();
  if (!ui) {
    if (!warnedNoSystem_)
      core::Log::Warning("EventSystem: no UISystem in the engine; UI input is ignored");
    warnedNoSystem_ = true;
    return;
  }
  if (engine().input().events().empty()) return;
  ui->Layout(engine());
  for (const PointerEvent& e : engine().input().events()) {
    if (!isActiveAndEnabled()) break;  // a handler switched input off
    Pointer& p = pointers_[e.pointerId];
    p.data.pointerId = e.pointerId;
    switch (e.type) {
      case PointerEvent::Type::Down:
        OnDown(*ui, p, e.position);
        break;
      case PointerEvent::Type::Move:
        OnMove(*ui, p, e.position);
        break;
      case PointerEvent::Type::Up:
        OnUp(*ui, p, e.position);
        break;
      case PointerEvent::Type::Scroll:
        OnScroll(*ui, p, e.position, e.scroll);
        break;
    }
  }
}

void EventSystem::Hover(Pointer& p, GameObject* now) {
  GameObject* before = p.data.pointerEnter.get();
  if (before == now) return;
  const auto oldChain = Chain(before), newChain = Chain(now);
  p.data.pointerEnter = now;
  for (GameObject* go : oldChain)
    if (std::find(newChain.begin(), newChain.end(), go) == newChain.end())
      Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  for (GameObject* go : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), go) == oldChain.end())
      Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::OnDown(UISystem& ui, Pointer& p, glm::vec2 pos) {
  if (p.down) Cancel(p);  // a lost up: start clean
  const RaycastHit hit = ui.Raycast(engine(), pos);
  GameObject* go = hit.gameObject();
  p.down = true;
  p.data.position = p.data.pressPosition = pos;
  p.data.delta = glm::vec2(0.0f);
  p.data.hitGraphic = hit.graphic;
  p.data.dragging = false;
  p.data.eligibleForClick = true;
  Hover(p, go);
  GameObject* press = FindHandler<IPointerDownHandler>(go);
  if (press)
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
  else
    press = FindHandler<IPointerClickHandler>(go);
  p.data.pointerPress = press;
  GameObject* drag = FindHandler<IDragHandler>(go);
  p.data.pointerDrag = drag;
  if (drag)
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p.data); });
  pointerDown.Raise(pos, go != nullptr);
}

void EventSystem::OnScroll(UISystem& ui, Pointer& p, glm::vec2 pos, glm::vec2 steps) {
  GameObject* target = FindHandler<IScrollHandler>(ui.Raycast(engine(), pos).gameObject());
  if (!target) return;
  p.data.position = pos;
  p.data.scrollDelta = steps;
  Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(p.data); });
}

void EventSystem::OnMove(UISystem& ui, Pointer& p, glm::vec2 pos) {
  if (!p.down) return;  // no hover without a press
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  const RaycastHit hit = ui.Raycast(engine(), pos);
  p.data.hitGraphic = hit.graphic;
  Hover(p, hit.gameObject());
  GameObject* drag = p.data.pointerDrag.get();
  if (!drag) return;
  if (!p.data.dragging && glm::length(pos - p.data.pressPosition) >= dragThreshold) {
    p.data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    GameObject* press = p.data.pointerPress.get();
    if (press && press != drag) {
      // The drag takes the gesture: a button under a scrolling list is released unclicked.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
      p.data.eligibleForClick = false;
      p.data.pointerPress = nullptr;
    }
  }
  if (p.data.dragging && (drag = p.data.pointerDrag.get()))
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::OnUp(UISystem& ui, Pointer& p, glm::vec2 pos) {
  if (!p.down) return;
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  const RaycastHit hit = ui.Raycast(engine(), pos);
  p.data.hitGraphic = hit.graphic;
  GameObject* press = p.data.pointerPress.get();
  if (press)
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  press = p.data.pointerPress.get();
  if (press && p.data.eligibleForClick &&
      FindHandler<IPointerClickHandler>(hit.gameObject()) == press)
    Execute<IPointerClickHandler>(press,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
  if (p.data.dragging)
    if (GameObject* drag = p.data.pointerDrag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  Hover(p, nullptr);
  p = Pointer{};
}

// Ends a gesture without a click (input switched off, or a down arrived without its up).
void EventSystem::Cancel(Pointer& p) {
  if (!p.down) return;
  p.data.eligibleForClick = false;
  if (GameObject* press = p.data.pointerPress.get())
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
  if (p.data.dragging)
    if (GameObject* drag = p.data.pointerDrag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
  Hover(p, nullptr);
  p = Pointer{};
}

void EventSystem::OnDisable() {
  for (auto& [id, p] : pointers_) Cancel(p);
  pointers_.clear();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.pointerEnter;
}

GameObject* EventSystem::pressedObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.data.pointerPress.get();
}

}  // namespace platform::ui
