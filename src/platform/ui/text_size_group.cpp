/*
 * Finds the smallest fitted size among the labels, passing over empty and not yet drawn ones, then
 * sets it as the cap of every label found.
 */
#include "platform/ui/text_size_group.h"

#include <algorithm>
#include <climits>

#include "platform/ui/text.h"

namespace platform::ui {

void TextSizeGroup::LateUpdate() {
  int smallest = INT_MAX;
  const auto texts = gameObject()->GetComponentsInChildren<Text>(false);
  for (Text* t : texts)
    if (t->fittedPixelSize() > 0 && !t->text.empty())
      smallest = std::min(smallest, t->fittedPixelSize());
  if (smallest == INT_MAX) return;
  for (Text* t : texts) t->pixelCap = smallest;
}

}  // namespace platform::ui
