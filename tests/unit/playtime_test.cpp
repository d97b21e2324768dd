/*
 * Checks a play-time clock that works on millisecond readings handed in by the caller, so no test
 * waits for real time. Two tests drive a clock through start, stop, set and seconds, the last runs
 * a table of counts through the text form.
 */
#include "game/playtime.h"

#include <gtest/gtest.h>

#include <string>

using ZiforaPlugin::PlayTime;

namespace {

TEST(PlayTime, CountsOnlyWhileStarted) {
  PlayTime time;
  EXPECT_EQ(time.seconds(5000), 0u);
  time.start(1000);
  time.start(2000);  // already started: no restart
  // 2999 ms count as 2 whole seconds; a restart at 2000 would leave only 1.
  EXPECT_EQ(time.seconds(3999), 2u);
  time.stop(4500);
  EXPECT_FALSE(time.started());
  EXPECT_EQ(time.seconds(100000), 3u);
  time.stop(9000);  // already stopped: nothing counts
  time.start(10000);
  EXPECT_EQ(time.seconds(10600), 4u);  // 3.5 s + 0.6 s
  time.set(754);
  EXPECT_FALSE(time.started());
  EXPECT_EQ(time.seconds(20000), 754u);
  time.start(20000);
  EXPECT_EQ(time.seconds(19000), 754u);  // a clock going back adds nothing
}

TEST(PlayTime, SaturatesInsteadOfWrapping) {
  PlayTime time;
  time.set(UINT32_MAX - 1);
  time.start(0);
  // A sum that wrapped would read 3 here.
  EXPECT_EQ(time.seconds(5000), UINT32_MAX);
  time.stop(5000);
  EXPECT_EQ(time.seconds(0), UINT32_MAX);
}

struct FormatCase {
  uint32_t seconds;
  const char* text;
};

// The last row is 1193046 * 3600 + 28 * 60 + 15, so hours grow past two digits.
const FormatCase FORMAT_CASES[] = {
    {0, "0:00"},
    {9, "0:09"},
    {59, "0:59"},
    {60, "1:00"},
    {754, "12:34"},
    {3599, "59:59"},
    {3600, "1:00:00"},
    {3661, "1:01:01"},
    {36000 + 59, "10:00:59"},
    {UINT32_MAX, "1193046:28:15"},
};

TEST(PlayTime, FormatIsMinutesSecondsThenHoursPastAnHour) {
  for (const FormatCase& c : FORMAT_CASES) {
    char text[ZiforaPlugin::PLAY_TIME_TEXT];
    ZiforaPlugin::format_play_time(c.seconds, text);
    EXPECT_EQ(std::string(text), c.text) << c.seconds;
  }
}

}  // namespace
