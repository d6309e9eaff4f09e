#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"

namespace core::testing {
namespace {

using TotalsTest = LogbookTest;

TEST_F(TotalsTest, SquaresAreCountedOnce) {
  OperatingMode = 2;
  AddToTotals(Contact(1, "SM5ABC", "CW ", "JO65DQ", 400), OperatingMode);
  AddToTotals(Contact(2, "OZ1ABC", "CW ", "JO65AA", 420), OperatingMode);
  AddToTotals(Contact(3, "OZ2ABC", "CW ", "JO55XX", 300), OperatingMode);
  EXPECT_EQ(SquaresWorked, 2);
  ASSERT_EQ(WorkedSquares.size(), 2u);
  EXPECT_EQ(WorkedSquares[0].Square, "JO65");
  EXPECT_EQ(WorkedSquares[1].Square, "JO55");
  EXPECT_EQ(TotalScore, 1120);
  EXPECT_EQ(BestDistance, 420);
  EXPECT_EQ(QsoCountCw, 3);
  EXPECT_EQ(QsoCountSsb, 0);
}

TEST_F(TotalsTest, AnInvalidContactCountsButScoresNothing) {
  AddToTotals(Contact(1, "SM5ABC", "SSB", InvalidLocatorMark, 0), ModeSsb);
  EXPECT_EQ(QsoCountSsb, 1);
  EXPECT_EQ(TotalScore, 0);
  EXPECT_EQ(SquaresWorked, 0);
  EXPECT_TRUE(WorkedSquares.empty());
}

// A contact whose call was erased on its logged line counts as one marked
// invalid: in its mode, with nothing of the points its record still holds
// (a file written before this rule) and no square.
TEST_F(TotalsTest, AContactWithoutACallCountsButScoresNothing) {
  AddToTotals(Contact(1, "", "CW ", "JO65DQ", 260), ModeCw);
  EXPECT_EQ(QsoCountCw, 1);
  EXPECT_EQ(TotalScore, 0);
  EXPECT_EQ(BestDistance, 0);
  EXPECT_EQ(SquaresWorked, 0);
  EXPECT_TRUE(WorkedSquares.empty());
}

TEST_F(TotalsTest, OnlyTwoLettersAToRAndTwoDigitsAreASquare) {
  for (std::string bad : {"", "JO6", "jo65", "JS65", "J065", "JOAB", "\xFE\xFE\xFE\xFE", "JO65 ", "SA00"}) {
    EXPECT_FALSE(AddWorkedSquare(bad)) << bad;
  }
  EXPECT_TRUE(WorkedSquares.empty());
  EXPECT_TRUE(AddWorkedSquare("AA00"));
  EXPECT_TRUE(AddWorkedSquare("RR99"));
  EXPECT_FALSE(AddWorkedSquare("RR99"));
}

// Far more squares than a table of 150 could hold: every one counts, in
// the order first worked.
TEST_F(TotalsTest, EverySquareCountsHoweverMany) {
  int added = 0;
  for (char a = 'A'; a <= 'E'; ++a) {
    for (int n = 0; n < 100 && added < 409; ++n) {
      std::string square = {'J', a, static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
      AddToTotals(Contact(added + 1, "SM5ABC", "CW ", square + "AA", 1), ModeCw);
      ++added;
    }
  }
  AddToTotals(Contact(410, "SM5ABC", "CW ", "JA00BB", 1), ModeCw);  // known already
  EXPECT_EQ(SquaresWorked, 409);
  ASSERT_EQ(WorkedSquares.size(), 409u);
  EXPECT_EQ(WorkedSquares[0].Square, "JA00");
  EXPECT_EQ(WorkedSquares[408].Square, "JE08");
  EXPECT_EQ(QsoCountCw, 410);
  EXPECT_FALSE(AddWorkedSquare("JE08"));
  EXPECT_TRUE(AddWorkedSquare("RR99"));
}

TEST_F(TotalsTest, ASquareCountHoldsMoreThan255) {
  ASSERT_TRUE(AddWorkedSquare("JO65"));
  WorkedSquares[0].Count = 300;
  EXPECT_EQ(WorkedSquares[0].Count, 300);
}

TEST_F(TotalsTest, RecomputingRebuildsFromTheLoggedContacts) {
  LogContacts({Contact(1, "SM5ABC", "SSB", "JO89XI", 480), Contact(2, "DL1ABC", "CW ", "JO62QM", 612),
               Contact(3, "OZ1XYZ", "CW ", "JO89AA", 390)});
  RecomputeTotals();
  EXPECT_EQ(QsoCountSsb, 1);
  EXPECT_EQ(QsoCountCw, 2);
  EXPECT_EQ(TotalScore, 1482);
  EXPECT_EQ(BestDistance, 612);
  EXPECT_EQ(SquaresWorked, 2);

  // Contact 2 edited to another square and fewer points; its old square goes.
  Record(2).Loc = "JO65DQ";
  Record(2).Points = 100;
  Record(2).Mode = "SSB";
  RecomputeTotals();
  EXPECT_EQ(QsoCountSsb, 2);
  EXPECT_EQ(QsoCountCw, 1);
  EXPECT_EQ(TotalScore, 970);
  EXPECT_EQ(BestDistance, 480);
  EXPECT_EQ(SquaresWorked, 2);
  EXPECT_EQ(WorkedSquares[1].Square, "JO65");
}

TEST_F(TotalsTest, ClearingEmptiesEverything) {
  AddToTotals(Contact(1, "SM5ABC", "SSB", "JO89XI", 480), ModeSsb);
  WorkedSquares[0].Count = 3;
  ClearTotals();
  EXPECT_EQ(SquaresWorked, 0);
  EXPECT_EQ(QsoCountSsb, 0);
  EXPECT_EQ(TotalScore, 0);
  EXPECT_EQ(BestDistance, 0);
  EXPECT_TRUE(WorkedSquares.empty());
  EXPECT_TRUE(AddWorkedSquare("JO89")) << "the squares known are forgotten too";
}

}  // namespace
}  // namespace core::testing
