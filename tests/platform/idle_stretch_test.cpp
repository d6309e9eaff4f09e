// The arithmetic of a stretch of idle ticks: which ticks have come due, how
// a change of the handlers ends it sooner, when the sleeper wakes, and how
// many ticks fall before a moment, on a grid of deadlines 1000 ns apart.
#include "platform/idle_stretch.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

constexpr int64_t Period = 1000;
constexpr int64_t First = 50'000;  // the deadline of the first tick of the stretch

// A stretch of that many idle ticks from First on.
struct Planned : IdleStretch {
  explicit Planned(uint64_t idle) {
    SetGrid(First, Period);
    Begin(idle);
  }
};

TEST(IdleStretch, NoIdleTicksIsNoStretch) {
  IdleStretch stretch;
  stretch.SetGrid(First, Period);
  EXPECT_FALSE(stretch.Begin(0));
  EXPECT_FALSE(stretch.Active());
  EXPECT_TRUE(stretch.Begin(3));
  EXPECT_TRUE(stretch.Active());
  stretch.End();
  EXPECT_FALSE(stretch.Active());
}

TEST(IdleStretch, TicksAreTakenAsTheirDeadlinesPassAndTheGridMovesOn) {
  struct Step {
    int64_t now;
    uint64_t due;
    int64_t nextDeadline;
    uint64_t left;
  } steps[] = {
      {First - 1, 0, First, 10},               // before the first deadline
      {First, 1, First + Period, 9},           // exactly at it
      {First + Period - 1, 0, First + Period, 9},
      {First + 3 * Period + 999, 3, First + 4 * Period, 6},  // late by several at once
      {First + 100 * Period, 6, First + 10 * Period, 0},      // never more than the stretch holds
      {First + 200 * Period, 0, First + 10 * Period, 0},
  };
  Planned stretch(10);
  for (const auto& step : steps) {
    EXPECT_EQ(stretch.TakeDue(step.now), step.due) << "at " << step.now;
    EXPECT_EQ(stretch.NextDeadline(), step.nextDeadline) << "at " << step.now;
    EXPECT_EQ(stretch.Left(), step.left) << "at " << step.now;
  }
}

TEST(IdleStretch, WorkEndsTheStretchSoonerButNeverLater) {
  Planned stretch(10);
  EXPECT_FALSE(stretch.ShortenTo(10));
  EXPECT_FALSE(stretch.ShortenTo(UINT64_MAX)) << "more idle ticks than planned: the timer looks again at the end";
  EXPECT_TRUE(stretch.ShortenTo(4));
  EXPECT_EQ(stretch.Left(), 4u);
  EXPECT_EQ(stretch.WakeAt(), First + 4 * Period) << "the deadline of the first tick that runs";
  EXPECT_TRUE(stretch.ShortenTo(0));
  EXPECT_EQ(stretch.WakeAt(), First);
}

TEST(IdleStretch, TheWakeUpOfAnEndlessStretchStaysInTheClocksRange) {
  Planned stretch(UINT64_MAX);
  int64_t wake = stretch.WakeAt();
  EXPECT_GT(wake, First);
  EXPECT_GT(wake, INT64_MAX - Period) << "as far as the range goes";
  EXPECT_EQ((wake - First) % Period, 0) << "still on the grid";
}

TEST(IdleStretch, TicksBeforeAMomentCountFromTheNextDeadline) {
  Planned stretch(10);
  struct Case {
    int64_t moment;
    uint64_t ticks;
  } cases[] = {
      {First - 5, 0}, {First, 0}, {First + 1, 1}, {First + Period, 1}, {First + Period + 1, 2}, {First + 10 * Period, 10},
  };
  for (const auto& c : cases) EXPECT_EQ(stretch.TicksBefore(c.moment), c.ticks) << "moment " << c.moment;
  stretch.TakeDue(First + Period);
  EXPECT_EQ(stretch.TicksBefore(First + Period + 1), 0u) << "the two due ticks were counted";
  IdleStretch unplanned;
  EXPECT_EQ(unplanned.TicksBefore(First), 0u) << "no grid yet";
}

}  // namespace
}  // namespace platform
