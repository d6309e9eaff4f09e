#include "screen/select_row.h"

#include <string>
#include <vector>

#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenDump;
namespace keys = harness::keys;

// The category picker of the new-contest screen: a window over columns
// 50..73, rows 5..8, rows "1. SINGLE-OP" and "2. MULTI-OP", the bar from
// interior column 2 over 20 cells (x2 = 22), mask 20h, hot keys "12".
class SelectRowTest : public ToolkitTest {
 protected:
  enum class Picker { Plain, Keep };

  void StartPicker(Picker picker, int initial, std::string hotKeys = "12") {
    Start([this, picker, initial, hotKeys = std::move(hotKeys)] {
      OpenWindow(50, 5, 73, 8, " CATEGORY ", 0x0E, 0x0F);
      platform::SetTextAttr(0x07);
      platform::ClrScr();
      WriteAt(3, 1, "1. SINGLE-OP");
      WriteAt(3, 2, "2. MULTI-OP");
      listScreen = ScreenDump();
      row = picker == Picker::Keep ? SelectRowKeep(2, 1, 22, 2, initial, 0x20, hotKeys)
                                   : SelectRow(2, 1, 22, 2, initial, 0x20, hotKeys);
      listAfter = ScreenDump();
    });
  }
  // The interior row (1 or 2) the bar stands on, 0 when none.
  static int BarRow() {
    for (int r = 1; r <= 2; ++r) {
      if (AttributeAt(52, 5 + r) == 0x27) return r;
    }
    return 0;
  }

  std::string listScreen, listAfter;
  uint8_t row = 200;
};

TEST_F(SelectRowTest, TheBarCoversXTwoMinusXOneCellsWithTheCursorHidden) {
  StartPicker(Picker::Plain, 0);
  EXPECT_EQ(AttributeAt(51, 6), 0x07);
  for (int column = 52; column <= 71; ++column) EXPECT_EQ(AttributeAt(column, 6), 0x27) << "column " << column;
  EXPECT_EQ(AttributeAt(72, 6), 0x07) << "not x2 - x1 + 1 cells";
  EXPECT_TRUE(platform::Video().Cursor().Hidden());
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(row, 0);
  EXPECT_EQ(listAfter, listScreen) << "every toggled cell is restored";
  EXPECT_FALSE(platform::Video().Cursor().Hidden());
  EXPECT_EQ(platform::Video().Cursor().start, 6) << "the normal shape";
}

TEST_F(SelectRowTest, AHotKeyOnlyMovesTheBar) {
  StartPicker(Picker::Plain, 0);
  Type("2");
  EXPECT_FALSE(machine.Ended());
  EXPECT_EQ(BarRow(), 2);
  Type("1");
  EXPECT_EQ(BarRow(), 1);
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(row, 0);
}

struct PickCase {
  std::string name;
  bool keep;
  int initial;
  std::string hotKeys;
  std::vector<harness::Key> keys;
  int row;
};

TEST_F(SelectRowTest, MovesAndResults) {
  const harness::Key two{'2', 0};
  const harness::Key three{'3', 0};
  const harness::Key b{'b', 0};
  const std::vector<PickCase> cases = {
      {"Down and Enter", false, 0, "12", {keys::Down, keys::Enter}, 1},
      {"Down at the last row does nothing", false, 1, "12", {keys::Down, keys::Enter}, 1},
      {"Up at the first row does nothing", false, 0, "12", {keys::Up, keys::Enter}, 0},
      {"other extended keys do nothing", false, 1, "12", {keys::F(1), keys::PgDn, keys::Enter}, 1},
      {"Esc gives 255 wherever the bar is", false, 0, "12", {keys::Down, keys::Esc}, NoRowChosen},
      {"Keep: Esc gives the initial row", true, 0, "12", {keys::Down, keys::Esc}, 0},
      {"Keep: Esc gives the initial row after a hot key", true, 1, "12", {keys::Up, two, keys::Up, keys::Esc}, 1},
      {"hot keys are upper-cased", false, 0, "AB", {b, keys::Enter}, 1},
      {"a hot key beyond the list does nothing", false, 0, "123", {three, keys::Enter}, 0},
      {"a hot key that is not there does nothing", true, 1, "12", {b, keys::Enter}, 1},
      {"a negative start is the first row", true, -1, "12", {keys::Esc}, 0},
      {"a start beyond the list is its last row", true, 7, "12", {keys::Esc}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartPicker(c.keep ? Picker::Keep : Picker::Plain, c.initial, c.hotKeys);
    for (harness::Key key : c.keys) machine.Press(key);
    Finish();
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(listAfter, listScreen);
  }
}

}  // namespace
}  // namespace screen::testing
