// The chat's lines as they come, good and bad.
#include "chat/chat_lines.h"

#include <gtest/gtest.h>

namespace chat::testing {
namespace {

// The header ends at the first '>', so "a > b" keeps its own mark. The name may hold a blank or be
// missing, and calls come out in capitals. "(QRB)" is no call and stays in the text, while a call
// in brackets becomes the addressee. Terminal sequences and control characters vanish.
TEST(ChatLines, MessagesToTheRoomAndToOneUser) {
  struct Case {
    const char* line;
    const char* time;
    const char* call;
    const char* name;
    const char* to;
    const char* text;
  } cases[] = {
      {"2130Z DL1ABC Hans> pse sked 1296", "2130", "DL1ABC", "Hans", "", "pse sked 1296"},
      {"2131Z dl1abc Hans Peter> (SM5ABC) 1296 at 2140?", "2131", "DL1ABC", "Hans Peter", "SM5ABC", "1296 at 2140?"},
      {"2132Z OK1ABC/P> (sm5abc)qrv 10G", "2132", "OK1ABC/P", "", "SM5ABC", "qrv 10G"},
      {"2133Z OK1ABC Pavel> a > b", "2133", "OK1ABC", "Pavel", "", "a > b"},
      {"2134Z OK1ABC Pavel> (QRB) not a user", "2134", "OK1ABC", "Pavel", "", "(QRB) not a user"},
      {"2135Z OK1ABC Pavel> \x1b[2J\x1b]0;owned\x07hello\x1b[31m red\a", "2135", "OK1ABC", "Pavel", "", "hello red"},
  };
  for (const Case& c : cases) {
    std::optional<ChatMessage> message = ParseMessageLine(c.line);
    ASSERT_TRUE(message) << c.line;
    EXPECT_EQ(message->time.View(), c.time);
    EXPECT_EQ(message->call.View(), c.call);
    EXPECT_EQ(message->name.View(), c.name);
    EXPECT_EQ(message->to.View(), c.to);
    EXPECT_EQ(message->text, c.text);
  }
}

// Lines that miss one part of the form: three digits for the time in "213Z", a word that is no
// call, no call at all, no '>'. The chat's own prompt has a time, a call and a mark, but must not
// pass for an empty message.
TEST(ChatLines, WhatIsNoMessage) {
  for (const char* line : {"Welcome to the chat", "", "213Z DL1ABC> x", "2130Z QRB Hans> x", "2130Z > x",
                           "2130Z DL1ABC Hans no mark", "2130Z SM5ABC 144/432 MHz chat>  ", "Login: "}) {
    EXPECT_FALSE(ParseMessageLine(line)) << line;
  }
  EXPECT_FALSE(ParseMessageLine("2130Z QUIT Hans> x"));
}

// The message is still accepted; the test sets an upper bound and leaves the exact cut open.
TEST(ChatLines, ALongMessageIsCut) {
  std::string line = "2130Z DL1ABC Hans> " + std::string(5000, 'x');
  std::optional<ChatMessage> message = ParseMessageLine(line);
  ASSERT_TRUE(message);
  EXPECT_LE(message->text.size(), TextLimit);
}

// A prompt needs the time, our call in either case and "chat>" at the end. An empty call matches
// no prompt.
TEST(ChatLines, ThePromptAfterACommandIsOurs) {
  EXPECT_TRUE(IsPromptLine("2132Z SM5ABC 144/432 MHz chat>", "SM5ABC"));
  EXPECT_TRUE(IsPromptLine("2132Z sm5abc Microwave chat> ", "SM5ABC"));
  EXPECT_FALSE(IsPromptLine("2132Z DL1ABC 144/432 MHz chat>", "SM5ABC"));
  EXPECT_FALSE(IsPromptLine("SM5ABC 144/432 MHz chat>", "SM5ABC"));
  EXPECT_FALSE(IsPromptLine("2132Z SM5ABC 144/432 MHz", "SM5ABC"));
  EXPECT_FALSE(IsPromptLine("2132Z SM5ABC chat>", ""));
  // Begins and ends like a prompt; the earlier '>' after the name tells them apart.
  EXPECT_FALSE(IsPromptLine("2132Z SM5ABC Hans> I like the chat>", "SM5ABC")) << "a message of ours";
}

// Brackets round the call mean away. "JO62" is dropped as too short for the locator field, but
// "ZZ99ZZ" goes to the name, since locator fields end at R.
TEST(ChatLines, RowsOfTheUserList) {
  struct Case {
    const char* line;
    const char* call;
    const char* locator;
    const char* name;
    bool away;
  } cases[] = {
      {"DL1ABC       JO62QM  Hans", "DL1ABC", "JO62QM", "Hans", false},
      {"(OK1XYZ)     jn79hk  Pavel Novak", "OK1XYZ", "JN79HK", "Pavel Novak", true},
      {"DL2ABC JO62 Kurt", "DL2ABC", "", "Kurt", false},
      {"G4ABC ZZ99ZZ Fred", "G4ABC", "", "ZZ99ZZ Fred", false},
      {"PA0ZZZ\x1b[5m JO22AB\x1b[0m Jan\x07", "PA0ZZZ", "JO22AB", "Jan", false},
      {"SP9XYZ", "SP9XYZ", "", "", false},
  };
  for (const Case& c : cases) {
    std::optional<ChatUser> user = ParseUserRow(c.line);
    ASSERT_TRUE(user) << c.line;
    EXPECT_EQ(user->call.View(), c.call);
    EXPECT_EQ(user->locator.View(), c.locator);
    EXPECT_EQ(user->name.View(), c.name);
    EXPECT_EQ(user->away, c.away);
    // -1 means no distance worked out; the row alone cannot give one.
    EXPECT_EQ(user->km, -1);
  }
  for (const char* line : {"Call     Locator  Name", "", "   ", "Users in the room: 3", "() JO62QM x"}) {
    EXPECT_FALSE(ParseUserRow(line)) << line;
  }
}

// A blank, a comma, a slash, '!' or the end of the text bounds the call; a letter on either side
// makes it another word.
TEST(ChatLines, ACallNamedAsAWordOfItsOwn) {
  EXPECT_TRUE(NamesCall("pse SM5ABC qsy", "SM5ABC"));
  EXPECT_TRUE(NamesCall("sm5abc/p 1296?", "SM5ABC"));
  EXPECT_TRUE(NamesCall("SM5ABC", "sm5abc"));
  EXPECT_TRUE(NamesCall("tnx,SM5ABC!", "SM5ABC"));
  EXPECT_FALSE(NamesCall("SM5ABCD here", "SM5ABC"));
  EXPECT_FALSE(NamesCall("XSM5ABC", "SM5ABC"));
  EXPECT_FALSE(NamesCall("anything", ""));
}

}  // namespace
}  // namespace chat::testing
