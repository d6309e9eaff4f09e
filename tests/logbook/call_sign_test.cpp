// What counts as a call sign when it comes from outside.
#include "logbook/call_sign.h"

#include <gtest/gtest.h>

namespace core::testing {
namespace {

TEST(CallSign, CallsPassAndCommandWordsAndJunkDoNot) {
  for (const char* call : {"OK1ABC", "SM5ABC", "2E0XYZ", "9A1A", "DL/OK1ABC", "OK1ABC/P", "F/ON4KST/P", "OK1ABC/5",
                           "LA9XXX/MM", "G4ABC", "E7/DL1ABCD"}) {
    EXPECT_TRUE(IsCallSign(call)) << call;
  }
  for (const char* text : {"", "QRB", "LOC", "ADIF", "QUIT", "COM1", "LPT2", "SOUND700", "QRQ30", "CQCQ10", "DBASEAU",
                           "ok1abc", "OK1ABC-2", "OK1/", "/OK1ABC", "OK1ABC//P", "A/B/C/D1A", "1234", "ABCD",
                           "OK1ABC/PORTABLE", "OK1ABCDEFGHIJK", "OK1 ABC", "OK1ABC\r\nQUIT"}) {
    EXPECT_FALSE(IsCallSign(text)) << text;
  }
}

}  // namespace
}  // namespace core::testing
