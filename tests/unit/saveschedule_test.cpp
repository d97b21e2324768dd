#include "game/saveschedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using ZiforaPlugin::SaveSchedule;

constexpr uint64_t INTERVAL = 3000;

// One step of a sitting: at this time, the game has this change count; the
// schedule is asked, and a write then works or fails.
struct Step {
  uint64_t ms;
  uint64_t changes;
  bool due;
  bool write_fails = false;
};

struct ScheduleCase {
  const char* name;
  std::vector<Step> steps;
};

class Schedule : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedule, WritesAnIntervalAfterAChangeAndNeverWithoutOne) {
  SaveSchedule schedule(INTERVAL);
  schedule.written(1);  // the game as read
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE(testing::Message() << "at " << step.ms << " ms, change " << step.changes);
    EXPECT_EQ(schedule.due(step.changes, step.ms), step.due);
    if (!step.due) continue;
    if (step.write_fails)
      schedule.failed(step.ms);
    else
      schedule.written(step.changes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SaveSchedule, Schedule,
    testing::Values(
        ScheduleCase{"NothingChanged", {{0, 1, false}, {5000, 1, false}, {999999, 1, false}}},
        ScheduleCase{"OneChange",
                     {{1000, 2, false}, {3999, 2, false}, {4000, 2, true}, {9000, 2, false}}},
        // Changes all the time: one write an interval after the first unwritten one.
        ScheduleCase{"ChangesAllTheTime",
                     {{0, 2, false},
                      {1000, 3, false},
                      {2999, 4, false},
                      {3000, 5, true},
                      {3001, 6, false},
                      {5000, 7, false},
                      {6001, 8, true},
                      {6002, 8, false}}},
        // A change long after the last write waits its interval too.
        ScheduleCase{"QuietThenAChange",
                     {{0, 2, false}, {3000, 2, true}, {60000, 3, false}, {63000, 3, true}}},
        // A failed write is tried again an interval later, not at every poll.
        ScheduleCase{"FailedWriteRetried",
                     {{0, 2, false},
                      {3000, 2, true, true},
                      {3001, 2, false},
                      {5999, 3, false},
                      {6000, 3, true, true},
                      {9000, 3, true},
                      {12000, 3, false}}},
        // The clock starting late (VDR's ms since boot) changes nothing.
        ScheduleCase{"LateClock",
                     {{UINT64_C(1) << 40, 2, false}, {(UINT64_C(1) << 40) + 3000, 2, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A two-hour sitting with a key that changes the game every 2 s: at most
// one write every interval, the last change at most an interval unwritten.
TEST(SaveSchedule, TwoHoursOfPlay) {
  SaveSchedule schedule(INTERVAL);
  schedule.written(0);
  uint64_t changes = 0, writes = 0, written_at = 0, kept = 0;
  const uint64_t two_hours = 2 * 3600 * 1000;
  // VDR polls the board often; play stops after two hours.
  for (uint64_t ms = 0; ms <= two_hours + INTERVAL; ms += 100) {
    if (ms % 2000 == 0 && ms <= two_hours) ++changes;
    if (!schedule.due(changes, ms)) continue;
    EXPECT_TRUE(writes == 0 || ms - written_at >= INTERVAL);
    schedule.written(changes);
    kept = changes;
    written_at = ms;
    ++writes;
  }
  EXPECT_EQ(kept, changes);
  EXPECT_LE(writes, two_hours / INTERVAL);
  EXPECT_GE(writes, two_hours / (2 * INTERVAL));
}

}  // namespace
