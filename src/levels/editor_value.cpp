/*
 * Saves a labelled number as text and reads it back, writing valueCurrent rather than value or
 * field. Loading sets all three from the same text.
 */
#include "levels/editor_value.h"

#include "uihelpers/parse_helper.h"

std::string EditorValue::GetSaveData() const {
  return label + ParseHelper::separateSign + ParseHelper::ToText(valueCurrent) +
         ParseHelper::separateSign;
}

// For "speed;2.5;" the separators are at 5 and 9, so field takes 3 characters from position 6:
// "2.5". With no separator the whole line becomes the label and field stays empty.
void EditorValue::LoadSaveData(const std::string& line) {
  const std::size_t first = line.find(ParseHelper::separateSign);
  label = line.substr(0, first);
  value = valueCurrent = 0;
  field.clear();
  if (first != std::string::npos) {
    const std::size_t second = line.find(ParseHelper::separateSign, first + 1);
    field = line.substr(first + 1,
                        second == std::string::npos ? std::string::npos : second - first - 1);
  }
  ParseHelper::TryParseTo(field, value, valueCurrent);
}
