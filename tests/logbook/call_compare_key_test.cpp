#include "logbook/call_compare_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

struct Pair {
  std::string in, out;
};

TEST(CallCompareKey, PrefixesJoinSuffixesGo) {
  const std::vector<Pair> cases = {
      {"SM5ABC", "SM5ABC"},
      {"SM5ABC/P", "SM5ABC"},
      {"SM5ABC/P/MM", "SM5ABC"},
      {"OH/SM5ABC", "OHSM5ABC"},
      {"OH/SM5ABC/P", "OHSM5ABC"},
      {"OH0/SM5ABC", "OH0SM5ABC"},
      {"OH0A/SM5ABC", "OH0A"},  // a "/" at position 5 starts a suffix
      {"/SM5ABC", "/SM5ABC"},   // a "/" at position 1 stays
      {"S/M", "SM"},
      {"SM5ABCDEFGHIJK/P", "SM5ABCDEFGHIJK"},  // only the first 14 count
      {"SM5ABCDEFGHIJ/P", "SM5ABCDEFGHIJ"},    // "/" at 14
      {"SM5ABCDEFGHIJKL", "SM5ABCDEFGHIJK"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CallCompareKey(c.in), c.out) << c.in;
    EXPECT_EQ(CallCompareKeyOf(c.in).View(), c.out) << c.in;
  }
}

}  // namespace
}  // namespace core
