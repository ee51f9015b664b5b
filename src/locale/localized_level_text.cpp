/*
 * Builds the caption once and writes it to whichever label the object carries, a UI text, a text
 * mesh or both.
 */
#include "locale/localized_level_text.h"

#include "locale/localizator.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"

void LocalizedLevelText::UpdateText() {
  std::string t = Localizator::LevelCaption(Number);
  if (UpperCase) t = Localizator::ToUpper(t);
  if (auto* ui = GetComponent<platform::ui::Text>()) ui->text = t;
  if (auto* mesh = GetComponent<platform::TextMesh>()) mesh->text = t;
}
