/*
 * Refits the scroll content each time the component is enabled, after a 0.15-second wait, and
 * Resize then puts the list at its top.
 */
#include "menu/content_resize.h"

#include "core/log.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

// A short real-time wait: the layout of a just-shown panel settles first.
void ContentResize::OnEnable() {
  platform::Ref<ContentResize> self(this);
  // The reference is a parameter, not a capture: a coroutine keeps its parameters in its own
  // frame, while captures would die with this temporary lambda. It is tested again after the wait
  // because the component may be gone.
  StartSequence([](platform::Ref<ContentResize> s) -> core::Sequence {
    co_await core::Wait::Realtime(0.15);
    if (s) s->Resize();
  }(self));
}

void ContentResize::Resize() {
  auto* rt = GetComponent<platform::ui::RectTransform>();
  if (!rt || !Transform) return;
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  const bool agreed = prefs && prefs->GetInt(ConsentKey, 0) != 0;
  const platform::ui::Rect content = Transform->rect();
  if (agreed && DownPanel)
    rt->sizeDelta = {content.width, DownPanel->rect().height + content.height};
  else
    rt->sizeDelta = {content.width, content.height};
  core::Log::Info("Set");
  Transform->anchoredPosition = {Transform->anchoredPosition.x, -0.5f * content.height};
  if (Scroll) Scroll->SetVerticalNormalizedPosition(1);
}
