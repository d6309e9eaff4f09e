#include "logbook/call_compare_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

struct Pair {
  std::string in, out;
};

// A station is its base call: added prefixes and suffixes go, whichever
// side of it they stand.
TEST(CallCompareKey, TheBaseCallWithoutPrefixOrSuffix) {
  const std::vector<Pair> cases = {
      {"SM5ABC", "SM5ABC"},
      {"SM5ABC/P", "SM5ABC"},
      {"SM5ABC/P/MM", "SM5ABC"},
      {"DL1ABC/MM", "DL1ABC"},
      {"OE/DL1ABC", "DL1ABC"},
      {"OE/DL1ABC/P", "DL1ABC"},
      {"DL/S50AAA", "S50AAA"},
      {"S50AAA/P", "S50AAA"},
      {"OH0/SM5ABC", "SM5ABC"},
      {"OH0A/SM5ABC", "SM5ABC"},  // the longer of two calls
      {"HB9/OK1A", "OK1A"},       // a prefix ends with its digit, a call with a letter
      {"KH6/W1A", "W1A"},
      {"W1A/KH6", "W1A"},
      {"SM5ABC/2", "SM5ABC"},
      {"OE/DR2006", "DR2006"},  // no part ends with a letter: the one with a letter and a digit
      {"/SM5ABC", "SM5ABC"},
      {"SM5ABC/", "SM5ABC"},
      {"S/M", "S"},                            // no call at all: the longest part, the first of equals
      {"SM5ABCDEFGHIJK/P", "SM5ABCDEFGHIJK"},  // only the first 14 count
      {"SM5ABCDEFGHIJKL", "SM5ABCDEFGHIJK"},
      {"/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallCompareKey(c.in), c.out) << c.in;
    EXPECT_EQ(CallCompareKeyOf(c.in).View(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace core
