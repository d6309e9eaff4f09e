/*
 * Runs one table of raw log texts through EscapeXml and JsonString and compares both results.
 */
#include "station_view/markup.h"

#include <gtest/gtest.h>

#include <string>

namespace station_view {
namespace {

TEST(MarkupTest, LogTextNeverBecomesMarkup) {
  struct Case {
    std::string text, xml, json;
  };
  // Each control byte becomes one ?, and 0x8E, Ä in code page 437, comes out as UTF-8. The
  // literals are split because B would otherwise be read as part of the hex escape.
  for (const Case& c : {Case{"SM5ABC", "SM5ABC", "\"SM5ABC\""},
                        Case{"<script>", "&lt;script&gt;", "\"\\u003cscript\\u003e\""},
                        Case{"A&B\"'", "A&amp;B&quot;&#39;", "\"A\\u0026B\\\"'\""},
                        Case{"a\\b", "a\\b", "\"a\\\\b\""},
                        Case{"X\x1b[2J\n\x7f", "X?[2J??", "\"X?[2J??\""},
                        Case{"SM5\x8E" "B", "SM5\xC3\x84" "B", "\"SM5\xC3\x84" "B\""}}) {
    EXPECT_EQ(EscapeXml(c.text), c.xml) << c.text;
    EXPECT_EQ(JsonString(c.text), c.json) << c.text;
  }
}

}  // namespace
}  // namespace station_view
