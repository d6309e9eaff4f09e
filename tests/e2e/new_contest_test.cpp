// A first start in an empty directory, as a new user has it.
#include "e2e/logger_fixture.h"

namespace e2e {
namespace {

TEST_F(LoggerTest, ANewContestGoesThroughTheNamePromptTheFormTheHelpAndTheClock) {
  Start(std::nullopt);
  EXPECT_NE(Row(6).find("Enter file name (max. 8 char) : "), std::string::npos);
  Type("test");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(Row(20).find("FILE NAME  :  TEST.144  &  TEST.PAR"), std::string::npos);
  Type("sm5abc");
  Press(keys::Enter);
  Type("jo89xi");
  Press(keys::Enter);
  Type("sm5abc");
  Press(keys::Enter);
  Type("home 1");
  Press(keys::Enter);
  Type("hill 2");
  Press(keys::Enter);
  Press(keys::Enter);  // category: SINGLE-OP
  Press(keys::Enter);  // port: COM1, the only one
  Idle();
  Press(keys::Enter);  // Enter to accept...
  Idle();
  EXPECT_NE(Row(2).find("IMPORTANT!!!"), std::string::npos) << "the help pages come up for a new contest";
  Press(keys::Esc);
  Idle();
  EXPECT_NE(Row(10).find(" GMT OK? "), std::string::npos);
  EXPECT_NE(Row(11).find("TIME : 1200"), std::string::npos);
  EXPECT_NE(Row(12).find("DATE : 221226"), std::string::npos);
  Press(keys::Esc);
  Idle();
  EXPECT_SCREEN("main_new_contest");
  EXPECT_EQ(machine.ReadFile("TEST.PAR"),
            "SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\n\r\n");
  EXPECT_TRUE(machine.FileExists("DEFAULT.SET"));
}

TEST_F(LoggerTest, ANameThatCannotBeAFileNameIsAskedForAgain) {
  Start(std::string("../X"));  // from the command line it becomes part of file names
  EXPECT_NE(Row(6).find("Enter file name (max. 8 char) : "), std::string::npos);
  for (const char* refused : {"A.B", "A B", "", "A*"}) {
    Type(refused);
    Press(keys::Enter);
    Idle();
    EXPECT_NE(Row(6).find("Enter file name (max. 8 char) : "), std::string::npos) << refused;
  }
  Type("field");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(Row(20).find("FIELD.144  &  FIELD.PAR"), std::string::npos) << "typed names are upper case";
}

TEST_F(LoggerTest, EscInTheFormsCallFieldEndsBeforeAnythingIsWritten) {
  Start(std::string("NEW"));
  Press(keys::Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_FALSE(machine.FileExists("NEW.PAR"));
}

}  // namespace
}  // namespace e2e
