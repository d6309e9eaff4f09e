#include "contest/qso_time_editor.h"

#include <string>
#include <vector>

#include "contest_fixture.h"
#include "logbook/qso_record.h"

namespace contest::testing {
namespace {

using harness::Key;
using harness::ScreenBytes;
namespace keys = harness::keys;

// The window spans columns 35..62, rows 10..13: the time field is at
// screen (44, 11), the date field at (44, 12).
constexpr ScreenPosition TimeField{44, 11};
constexpr ScreenPosition DateField{44, 12};

// Contact 1 is logged and on the entry line.
class QsoTimeEditorTest : public ContestTest {
 protected:
  QsoTimeEditorTest() { LogOneContact(); }

  static void LogOneContact() {
    core::AllocateLog();
    core::QsoRecord& record = core::Record(1);
    record.Call = "SM5ABC";
    record.Utc = "1200";
    record.Date = "221226";
    core::NextIndex = 2;
    core::CurrentIndex = 1;
  }
  void StartEditor() {
    Start([] { EditQsoTime(); });
  }
  // The Utc and Date of record 1 in the band log file, empty when the file is not there.
  std::string StoredStamp() const {
    std::string bytes = machine.ReadFile("TEST.144");
    if (bytes.size() < sizeof(core::QsoRecord)) return {};
    auto field = [&](std::size_t at) { return bytes.substr(at + 1, static_cast<uint8_t>(bytes[at])); };
    return field(12) + " " + field(5);
  }
};

TEST_F(QsoTimeEditorTest, ShowsTheContactsStamps) {
  StartEditor();
  EXPECT_NE(harness::ScreenLine(10).find(" SM5ABC "), std::string::npos);
  EXPECT_EQ(ScreenBytes(37, 11, 11), "TIME : 1200");
  EXPECT_EQ(ScreenBytes(37, 12, 13), "DATE : 221226");
  EXPECT_EQ(harness::AttributeAt(37, 11) >> 4, 5) << "on magenta";
  EXPECT_EQ(CursorPosition(), TimeField);
  Press({keys::Esc});
  Finish();
}

struct EditCase {
  std::string name;
  std::vector<Key> keys;
  std::string stamp;  // Utc and Date afterwards
  bool stored;
};

TEST_F(QsoTimeEditorTest, StoresWhatIsConfirmedAtOnce) {
  const std::vector<EditCase> cases = {
      {"a five-character time stores four", KeysOf({"12345", "<Enter>", "<Enter>"}), "1234 221226", true},
      {"a new date", KeysOf({"<Enter>", "010127", "<Enter>"}), "1200 010127", true},
      {"Esc stores nothing", KeysOf({"1300", "<Esc>"}), "1200 221226", false},
      {"Tab goes on without storing", KeysOf({"1300", "<Tab>", "<Esc>"}), "1200 221226", false},
      {"the time stays stored after Esc in the date", KeysOf({"1300", "<Enter>", "0101", "<Esc>"}), "1300 221226",
       true},
      {"Up goes back to the time", KeysOf({"<Tab>", "<Up>", "0930", "<Enter>", "<Tab>"}), "0930 221226", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(machine.PathOf("TEST.144").c_str());
    LogOneContact();
    StartEditor();
    for (Key key : c.keys) machine.Press(key);
    Finish();
    const core::QsoRecord& record = core::Record(1);
    EXPECT_EQ(record.Utc.Str() + " " + record.Date.Str(), c.stamp);
    EXPECT_EQ(StoredStamp(), c.stored ? c.stamp : "") << "the band log file";
    EXPECT_EQ(screen::OpenWindowCount(), 0);
  }
}

TEST_F(QsoTimeEditorTest, AnImpossibleTimeOrDateIsRefused) {
  StartEditor();
  Type("2500");
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), TimeField);
  Type("2359");
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), DateField);
  Type("310426");
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), DateField);
  EXPECT_EQ(core::Record(1).Date.View(), "221226");
  Press({keys::Esc});
  Finish();
  EXPECT_EQ(StoredStamp(), "2359 221226");
}

TEST_F(QsoTimeEditorTest, TheNewEntryLineHasNoStampsToEdit) {
  core::CurrentIndex = core::NextIndex;
  StartEditor();
  Finish();
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_FALSE(machine.FileExists("TEST.144"));
}

}  // namespace
}  // namespace contest::testing
