/*
 * Checks that a text field that parses as a number updates both stored values, and that any other
 * text is replaced by the current value.
 */
#include "uihelpers/parse_helper.h"

#include <gtest/gtest.h>

TEST(ParseHelperTest, ParsedFieldSetsBothValuesAndBadFieldSnapsBack) {
  struct Case {
    std::string field;
    float value, current;  // after
    std::string shown;
  };
  // Each row starts from value 7 and current 1.25. " -0.1 " parses despite its blanks and is shown
  // without them; "2,5" is refused, so both numbers stay and the field shows 1.25 again.
  const Case cases[] = {
      {"2.5", 2.5f, 2.5f, "2.5"},    {" -0.1 ", -0.1f, -0.1f, "-0.1"}, {"3", 3.0f, 3.0f, "3"},
      {"abc", 7.0f, 1.25f, "1.25"},  {"", 7.0f, 1.25f, "1.25"},        {"2,5", 7.0f, 1.25f, "1.25"},
      {"1.5x", 7.0f, 1.25f, "1.25"}, {"nan", 7.0f, 1.25f, "1.25"},
  };
  for (const Case& c : cases) {
    std::string field = c.field;
    float value = 7.0f, current = 1.25f;
    ParseHelper::TryParseTo(field, value, current);
    EXPECT_EQ(value, c.value) << c.field;
    EXPECT_EQ(current, c.current) << c.field;
    EXPECT_EQ(field, c.shown) << c.field;
  }
  EXPECT_EQ(ParseHelper::separateSign, ';');
  EXPECT_EQ(ParseHelper::separateNewLine, '\n');
}
