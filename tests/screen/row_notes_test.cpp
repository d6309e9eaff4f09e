#include "screen/row_notes.h"

#include <string>

#include "screen/direct_output.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;

class RowNotesTest : public ToolkitTest {};

TEST_F(RowNotesTest, AShorterNoteGivesBackOnlyWhatStillShowsTheLongerOne) {
  RowNotes notes;
  // A note in columns 3.. of row 5, exactly as wide as its text.
  auto note = [&notes](std::string_view text) {
    notes.Show(5, 3, 2 + static_cast<int>(text.size()), [text] { FastWrite(3, 5, text, 0x5F); });
  };
  OnForeground([&] {
    platform::Window(1, 1, 80, 25);
    FastWrite(1, 5, "0123456789abcdefghij", 0x1E);  // what another display drew
    note("LONG NOTE HERE");
    FastWrite(15, 5, "*", 0x4F);                       // drawn over the note's tail since
    note("SHORT");
  });
  EXPECT_EQ(ScreenBytes(1, 5, 20), "01SHORT789abcd*fghij");
  EXPECT_EQ(AttributeAt(8, 5), 0x1E) << "given back as it was";
  EXPECT_EQ(AttributeAt(15, 5), 0x4F) << "what was drawn since stays";
  EXPECT_EQ(AttributeAt(16, 5), 0x1E);
  OnForeground([&] { note("LONGER"); });  // over the short one and one cell more
  OnForeground([&] { note("X"); });
  EXPECT_EQ(ScreenBytes(1, 5, 20), "01X3456789abcd*fghij") << "everything below the notes is back";
}

}  // namespace
}  // namespace screen::testing
