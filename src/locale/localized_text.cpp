#include "locale/localized_text.h"

#include "locale/localizator.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"

void LocalizedText::UpdateText() {
  if (key.empty()) return;
  std::string t = Localizator::GetTextValue(key);
  if (UpperCase) t = Localizator::ToUpper(t);
  if (auto* ui = GetComponent<platform::ui::Text>()) ui->text = t;
  if (auto* mesh = GetComponent<platform::TextMesh>()) mesh->text = t;
}

void LocalizedText::UpdateAll(platform::Engine& engine) {
  for (auto* t : engine.FindObjectsOfType<LocalizedText>()) t->UpdateText();
}

void UpperCase::OnEnable() {
  if (auto* ui = GetComponent<platform::ui::Text>()) ui->text = Localizator::ToUpper(ui->text);
}
