#pragma once
// Number fields of the tuning values: lists separated by separateSign, rows by
// separateNewLine.
#include <string>

class ParseHelper {
 public:
  static constexpr char separateSign = ';';
  static constexpr char separateNewLine = '\n';

  // A field that reads as a decimal number ('.' separator, surrounding blanks allowed) sets
  // both values; then the field shows valueCurrent, so a bad entry snaps back.
  static void TryParseTo(std::string& field, float& value, float& valueCurrent);
  // The shortest text that reads back as the same float ("2.5", "0.1").
  static std::string ToText(float v);
};
