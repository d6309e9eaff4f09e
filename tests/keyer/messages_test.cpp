// The message buffers: what each key queues, the macros as they are keyed,
// the corrected call, the duplicate notice and the message after logging.
#include "keyer/messages.h"

#include <string>

#include "keyer/corrected_call.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "logbook/settings.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"

namespace keyer::testing {
namespace {

namespace scan = platform::scan;

class MessagesTest : public KeyerTest {
 protected:
  MessagesTest() {
    EntryRecord().Call = "SM5ABC";
    EntryRecord().Rs = "599";
    PublishEntryLine();
  }
  static core::QsoRecord& EntryRecord() { return core::Record(core::CurrentIndex); }

  // Runs one keyer step on a buffer holding text, as KeyerTick does for "%".
  std::string Expanded(std::string_view text) {
    platform::InterruptGuard masked;
    CwSendBuffer = text;
    ExpandMacro();
    return CwSendBuffer.Str();
  }
};

TEST_F(MessagesTest, MacrosKeyTheEntryLineTheStationAndTheSerial) {
  SerialText = "012";
  struct MacroCase {
    const char* buffer;
    bool abbreviations;
    const char* expanded;
  };
  const MacroCase cases[] = {
      {"%1 K", true, "SM5ABC K"}, {"%2", true, "5NN"},      {"%2", false, "599"},   {"%3", true, "T12"},
      {"%3", false, "012"},       {"%4?", true, "JO89XI?"}, {"%5", true, "SM5XYZ"}, {"%9X", true, "X"},
      {"%", true, ""},            {"%%1", true, "1"},
  };
  for (const auto& [buffer, abbreviations, expanded] : cases) {
    AbbrevOn = abbreviations;
    EXPECT_EQ(Expanded(buffer), expanded) << buffer;
  }
  AbbrevOn = true;
  EntryRecord().Rs = "59";
  PublishEntryLine();
  EXPECT_EQ(Expanded("%2"), "5N");
}

TEST_F(MessagesTest, TheSerialGetsLeadingZerosUpToThreeDigits) {
  SetCwMessage(2, "%3");
  struct SerialCase {
    const char* nr;
    const char* serial;
  };
  for (const auto& [nr, serial] : {SerialCase{"  12", "012"}, SerialCase{" 123", "123"}, SerialCase{"1234", "1234"},
                                   SerialCase{"", "000"}, SerialCase{"   7", "007"}}) {
    EntryRecord().Nr = nr;
    SendMessage(scan::F2);
    EXPECT_EQ(SerialText, serial) << '"' << nr << '"';
  }
}

TEST_F(MessagesTest, EachKeyQueuesItsText) {
  SetCwMessage(1, "CQ TEST %5");
  SetCwMessage(3, "TU");
  SetCwMessage(9, "QSO B4");
  SetCwMessage(10, "%1 %2%3");
  SendMessage(scan::F3);
  SendMessage(scan::F3);
  EXPECT_EQ(SendBufferText(), "TU TU ") << "F3 twice, each with a space";
  AbortSend();
  SendMessage(scan::F1);
  EXPECT_EQ(SendBufferText(), std::string("CQ TEST %5") + EndOfCqMarker);
  AbortSend();
  SendMessage(scan::Ins);
  EXPECT_EQ(SendBufferText(), "%1 %2%3") << "no space after the exchange";
  EXPECT_TRUE(ExchangeSent);
  EXPECT_TRUE(CorrectedCallCollect);
  AbortSend();
  core::EntryIsDupe = true;
  SendMessage(scan::Ins);
  EXPECT_EQ(SendBufferText(), "QSO B4") << "a duplicate gets F9";
  AbortSend();
  SendMessage(scan::F1 + 20);
  EXPECT_TRUE(SendBufferEmpty()) << "not a message key";
}

TEST_F(MessagesTest, NothingIsQueuedOnSsb) {
  SetCwMessage(2, "TEST");
  SendWaitTicks = 7;
  core::OperatingMode = 1;
  SendMessage(scan::F2);
  EXPECT_TRUE(SendBufferEmpty());
  EXPECT_EQ(SendWaitTicks.load(), 0) << "the lead-in is reset all the same";
}

TEST_F(MessagesTest, TheBufferHoldsAt255Characters) {
  QueueText(std::string(300, 'E'));
  EXPECT_EQ(SendBufferText().size(), 255u);
  SetCwMessage(2, "TEST");
  SendMessage(scan::F2);
  EXPECT_EQ(SendBufferText(), std::string(255, 'E'));
  {
    platform::InterruptGuard masked;
    CwSendBuffer = "%1" + std::string(253, 'E');
    ExpandMacro();
    EXPECT_EQ(CwSendBuffer.Size(), 255u);
    EXPECT_EQ(CwSendBuffer.View().substr(0, 7), "SM5ABCE") << "the end is cut, not the call";
  }
}

TEST_F(MessagesTest, MacrosAreExpandedWhenKeyedSoLateCorrectionsAreSent) {
  SetCwMessage(2, "%1");
  EntryRecord().Call = "SM5AB";
  PublishEntryLine();
  SendMessage(scan::F2);
  Ticks(5);
  EntryRecord().Call = "DL1XX";  // typed before the keyer got there
  PublishEntryLine();
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(KeyedText(), "DL1XX");
}

TEST_F(MessagesTest, AMessageEndingInPercentKeysWhatComesBefore) {
  SetCwMessage(2, "TEST%");
  SendMessage(scan::F2);
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(KeyedText(), "TEST");
}

TEST_F(MessagesTest, LettersTypedAfterInsAreKeyedRightAfterTheCall) {
  SetCwMessage(10, "%1#### 5NN");
  EntryRecord().Call = "SM5AB";
  PublishEntryLine();
  SendMessage(scan::Ins);
  // The keyer is at the call already when the operator adds the missing C.
  for (int i = 0; i < 100 && SendBufferText().rfind('%', 0) == 0; ++i) Ticks(1);
  EntryRecord().Call = "SM5ABC";
  CollectCorrectedCallCharacter('C');
  PublishEntryLine();
  EXPECT_TRUE(CallCorrected);
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(KeyedText(), "SM5ABC 5NN");
}

TEST_F(MessagesTest, TheCorrectedCallCollection) {
  SendMessage(scan::Ins);
  for (char c : std::string("AB-DE")) CollectCorrectedCallCharacter(static_cast<uint8_t>(c));
  {
    platform::InterruptGuard masked;
    EXPECT_EQ(CorrectedCall, "AB/D") << "- is stored as /, a fifth character is dropped";
  }
  CallCorrected = false;
  CorrectedCallBackspace();
  EXPECT_FALSE(CorrectedCallCollect);
  EXPECT_TRUE(CallCorrected);
  CollectCorrectedCallCharacter('X');
  {
    platform::InterruptGuard masked;
    EXPECT_EQ(CorrectedCall, "AB/") << "no longer collecting";
  }
  CorrectedCallCollect = true;
  CorrectedCallDelete();
  EXPECT_FALSE(CorrectedCallCollect);
  {
    platform::InterruptGuard masked;
    EXPECT_EQ(CorrectedCall, "");
  }
  CorrectedCallCollect = true;
  CollectCorrectedCallCharacter('Z');
  QueueText("TEST");
  CorrectedCallEscape();
  EXPECT_TRUE(SendBufferEmpty()) << "Esc stops sending";
  EXPECT_FALSE(CorrectedCallCollect);
  ExchangeSent = false;
  CallCorrected = false;
  CollectCorrectedCallCharacter('Q');
  EXPECT_FALSE(CallCorrected) << "before INS a typed letter is no correction";
}

TEST_F(MessagesTest, SeveralMarksKeyTheLettersAsTheyCome) {
  {
    platform::InterruptGuard masked;
    CorrectedCall = "AB";
    CwSendBuffer = "##";
    InsertCorrectedCall();
    EXPECT_EQ(CwSendBuffer, "AB#");
    EXPECT_EQ(CorrectedCall, "");
    CorrectedCall = "C";
    DeleteFront(CwSendBuffer, 2);
    InsertCorrectedCall();
    EXPECT_EQ(CwSendBuffer, "C");
  }
}

TEST_F(MessagesTest, ADuplicateCutsOffWhatIsKeyedAndSendsF9) {
  SetCwMessage(1, "CQ CQ TEST");
  SetCwMessage(9, "QSO B4");
  CqLoopOn = true;
  SendMessage(scan::F1);
  Ticks(100);
  SendDupeNotice();
  EXPECT_EQ(SendBufferText(), "  QSO B4");
  EXPECT_TRUE(CqLoopPaused.load()) << "the CQ loop is held until F1";
  ASSERT_TRUE(SendAll());
  AbortSend();
  SendDupeNotice();
  EXPECT_TRUE(SendBufferEmpty()) << "nothing keyed: INS will send F9";
}

TEST_F(MessagesTest, AfterLoggingWithPlus) {
  SetCwMessage(3, "TU");
  core::QsoRecord logged = EntryRecord();
  logged.Call = "SM5ABC";
  struct AfterCase {
    bool plus, corrected;
    uint8_t mode;
    const char* queued;
  };
  for (const auto& [plus, corrected, mode, queued] :
       {AfterCase{true, false, 2, "TU"}, AfterCase{true, true, 2, "SM5ABCTU"}, AfterCase{false, true, 2, ""},
        AfterCase{true, true, 1, ""}}) {
    AbortSend();
    SendF3AfterLog = plus;
    CallCorrected = corrected;
    core::OperatingMode = mode;
    QueueAfterLogging(logged);
    EXPECT_EQ(SendBufferText(), queued) << plus << corrected << int{mode};
  }
  ClearContactFlags();
  EXPECT_FALSE(SendF3AfterLog || CallCorrected || ExchangeSent);
}

}  // namespace
}  // namespace keyer::testing
