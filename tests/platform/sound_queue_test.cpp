// The speaker's change ring: ordered, deduplicated, never blocking, and
// the last word is always the tone as it is. The sequence of queued tones:
// each after the one before, stamped when due.
#include "platform/sound/tone_queue.h"
#include "platform/sound/tone_sequence.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>


namespace platform::sound {
namespace {

TEST(ToneQueue, PassesChangesInOrderAndDropsRepeats) {
  auto queue = std::make_unique<ToneQueue>();
  EXPECT_TRUE(queue->Offer(10, 700));
  EXPECT_FALSE(queue->Offer(11, 700)) << "sounding again on the next tick is no change";
  EXPECT_TRUE(queue->Offer(12, 0));
  EXPECT_FALSE(queue->Offer(13, 0));
  EXPECT_TRUE(queue->Offer(14, 800));
  EXPECT_EQ(queue->Current(), 800);
  ToneChange change;
  std::vector<std::pair<int64_t, uint16_t>> taken;
  while (queue->Take(change)) taken.emplace_back(change.monotonicNanoseconds, change.hertz);
  EXPECT_EQ(taken, (std::vector<std::pair<int64_t, uint16_t>>{{10, 700}, {12, 0}, {14, 800}}));
  EXPECT_FALSE(queue->TakeOverflow());
}

TEST(ToneQueue, AFullRingKeepsTheToneAndSaysSomethingWasMissed) {
  auto queue = std::make_unique<ToneQueue>();
  const int offered = static_cast<int>(ToneQueue::Capacity) + 100;
  for (int i = 0; i < offered; ++i) queue->Offer(i, static_cast<uint16_t>(i % 2 == 0 ? 700 : 0));
  EXPECT_EQ(queue->Current(), 0) << "the last change is kept even when the ring is full";
  ToneChange change;
  int taken = 0;
  while (queue->Take(change)) {
    EXPECT_EQ(change.monotonicNanoseconds, taken);
    ++taken;
  }
  EXPECT_EQ(taken, static_cast<int>(ToneQueue::Capacity));
  EXPECT_TRUE(queue->TakeOverflow());
  EXPECT_FALSE(queue->TakeOverflow());
  EXPECT_TRUE(queue->Offer(1, 900)) << "room again once the consumer caught up";
  ASSERT_TRUE(queue->Take(change));
  EXPECT_EQ(change.hertz, 900);
}

TEST(ToneQueue, RacingCallersEndOnTheToneTheyLeft) {
  for (int round = 0; round < 20; ++round) {
    auto queue = std::make_unique<ToneQueue>();
    std::atomic<bool> done{false};
    std::vector<uint16_t> seen;
    std::thread consumer([&] {
      ToneChange change;
      for (;;) {
        bool finished = done.load();
        while (queue->Take(change)) seen.push_back(change.hertz);
        if (queue->TakeOverflow()) seen.push_back(queue->Current());
        if (finished) return;
      }
    });
    auto caller = [&](uint16_t hertz) {
      for (int i = 0; i < 2000; ++i) queue->Offer(i, i % 2 == 0 ? hertz : 0);
    };
    std::thread keyer(caller, 700);
    std::thread beeper(caller, 800);
    keyer.join();
    beeper.join();
    done = true;
    consumer.join();
    ASSERT_FALSE(seen.empty());
    ASSERT_EQ(seen.back(), queue->Current()) << "round " << round;
  }
}

TEST(ToneSequence, TonesFollowEachOtherAndEachChangeIsStampedWhenDue) {
  ToneSequence tones;
  tones.Add(1000, 880, 40);
  tones.Add(1005, 0, 20);    // a pause, queued while the first sounds
  tones.Add(1010, 700, 50);
  std::vector<std::pair<int64_t, uint16_t>> taken;
  auto takeUntil = [&](int64_t now) {
    while (auto change = tones.TakeDue(now)) taken.emplace_back(change->monotonicNanoseconds, change->hertz);
  };
  takeUntil(1000);
  EXPECT_EQ(tones.NextChange(), 1040);
  takeUntil(1075);  // taken late: the stamps are still the moments due
  EXPECT_EQ(tones.NextChange(), 1110);
  takeUntil(2000);
  EXPECT_EQ(taken, (std::vector<std::pair<int64_t, uint16_t>>{{1000, 880}, {1040, 0}, {1060, 700}, {1110, 0}}));
  EXPECT_TRUE(tones.Empty());
  EXPECT_FALSE(tones.NextChange());

  // Consecutive tones change the frequency without a silence between; a
  // tone added once all have ended starts when it is added.
  tones.Add(3000, 430, 40);
  tones.Add(3000, 460, 40);
  taken.clear();
  takeUntil(3100);
  tones.Add(5000, 500, 10);
  takeUntil(5010);
  EXPECT_EQ(taken, (std::vector<std::pair<int64_t, uint16_t>>{{3000, 430}, {3040, 460}, {3080, 0}, {5000, 500}, {5010, 0}}));
}

}  // namespace
}  // namespace platform::sound
