#include "screen/text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "screen/select_row.h"

namespace screen {
namespace {

TEST(UpperAscii, TouchesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperAscii("sm5abc/p {x} @`"), "SM5ABC/P {X} @`");
  const std::string codePage = "\x84\x94\x86\xE1\xFF";  // ä ö å ß and 255
  EXPECT_EQ(UpperAscii(codePage), codePage);
}

TEST(RemoveChar, DropsEveryOccurrence) {
  EXPECT_EQ(RemoveChar("JO 89 XI ", ' '), "JO89XI");
  EXPECT_EQ(RemoveChar("TEST", 'X'), "TEST");
  EXPECT_EQ(RemoveChar("", 'X'), "");
}

struct RealCase {
  double value;
  int width;
  std::string text;
};

TEST(RealToText, RoundsHalvesAwayFromZeroAndAlignsRight) {
  const std::vector<RealCase> cases = {
      {2.5, 0, "3"},       {-2.5, 0, "-3"},        {2.4999, 0, "2"},           {0.5, 1, "1"},
      {-0.4, 3, "  0"},    {-7.5, 4, "  -8"},      {1234.5, 8, "    1235"},    {123456789.0, 3, "123456789"},
      {1e300, 0, "9200000000000000000"},           {std::nan(""), 2, " 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToText(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(HotKeyIndex, FindsTheUpperCasedKey) {
  EXPECT_EQ(HotKeyIndex("ABC", 'b'), 2);
  EXPECT_EQ(HotKeyIndex("ABC", 'B'), 2);
  EXPECT_EQ(HotKeyIndex("12", '2'), 2);
  EXPECT_EQ(HotKeyIndex("ABC", 'd'), 0);
  EXPECT_EQ(HotKeyIndex("", 'a'), 0);
  EXPECT_EQ(HotKeyIndex("abc", 'a'), 0) << "hot-key strings are written in upper case";
}

}  // namespace
}  // namespace screen
