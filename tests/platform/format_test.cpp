#include "platform/format.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Format, NumbersInTheirWidths) {
  EXPECT_EQ(FormatInt(12, 4), "  12");
  EXPECT_EQ(FormatInt(-7, 3), " -7");
  EXPECT_EQ(FormatInt(123456, 3), "123456");
  EXPECT_EQ(FormatFixed(2.5, 0, 0), "3");
  EXPECT_EQ(FormatFixed(-2.5, 4, 0), "  -3");
  EXPECT_EQ(FormatFixed(3.14159, 6, 2), "  3.14");
  EXPECT_EQ(FormatFixed(0.005, 0, 2), "0.01");
  EXPECT_EQ(FormatScientific(1.0), " 1.0000000000E+00");
  EXPECT_EQ(FormatScientific(-0.35), "-3.5000000000E-01");
  EXPECT_EQ(FormatScientific(1.5, 12).size(), 12u);
}

TEST(Format, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(ParseInteger(" 748 "), 748);
  EXPECT_EQ(ParseInteger("-12"), -12);
  EXPECT_FALSE(ParseInteger("").has_value());
  EXPECT_FALSE(ParseInteger("12a").has_value());
  EXPECT_FALSE(ParseInteger("- 1").has_value());
  EXPECT_FALSE(ParseInteger("99999999999999999999").has_value());
  EXPECT_EQ(ParseReal(" 1.0000000000E+00"), 1.0);
  EXPECT_FALSE(ParseReal("1.0x").has_value());
  EXPECT_FALSE(ParseReal("nan").has_value());
}

}  // namespace
}  // namespace platform
