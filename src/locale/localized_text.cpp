/*
 * Fills labels from their text keys: look up, upper-case if asked, then write to the UI text and
 * the text mesh. UpdateAll reaches labels through LanguageListener, so other components with that
 * base are refreshed too.
 */
#include "locale/localized_text.h"

#include "locale/localizator.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"

namespace {
void Show(platform::Component& c, const std::string& t) {
  if (auto* ui = c.GetComponent<platform::ui::Text>()) ui->text = t;
  if (auto* mesh = c.GetComponent<platform::TextMesh>()) mesh->text = t;
}
}  // namespace

void LocalizedText::UpdateText() {
  if (key.empty()) return;
  std::string t = Localizator::GetTextValue(key);
  // A key no language has keeps the authored text rather than blanking the label.
  if (t.empty()) return;
  if (UpperCase) t = Localizator::ToUpper(t);
  Show(*this, t);
}

void LocalizedText::UpdateAll(platform::Engine& engine) {
  for (auto* t : engine.FindObjectsOfType<LanguageListener>()) t->UpdateText();
}

// Rewrites the label's current text in place; a text set later stays as written until the next
// enable.
void UpperCase::OnEnable() {
  if (auto* ui = GetComponent<platform::ui::Text>()) ui->text = Localizator::ToUpper(ui->text);
}
