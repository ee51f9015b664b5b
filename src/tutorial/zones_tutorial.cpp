/*
 * Sets the rating caption to one of three localized texts, looked up at each call; without a Text
 * nothing happens.
 */
#include "tutorial/zones_tutorial.h"

#include "locale/localizator.h"
#include "platform/render/text_mesh.h"

void ZonesTutorial::ToBad() {
  if (Text) Text->text = Localizator::GetTextValue("Point.Bad");
}

void ZonesTutorial::ToGood() {
  if (Text) Text->text = Localizator::GetTextValue("Point.Good");
}

void ZonesTutorial::ToExcelent() {
  if (Text) Text->text = Localizator::GetTextValue("Point.Excellent");
}
