// Today's puzzle: the puzzle of a date, made from the date alone, so every
// box makes the same one that day. The seed is the 64-bit FNV-1a hash of
// the date's text YYYY-MM-DD; the band follows the weekday, rising from
// easy on Monday to extreme on Sunday:
//
//   Monday easy, Tuesday and Wednesday medium, Thursday and Friday hard,
//   Saturday expert, Sunday extreme.
//
// The puzzle is made by the band generator (symmetric givens, the band's
// count of givens) within DAILY_ATTEMPTS attempts; should the band not be
// found within them, the band below is tried with the same seed, down to
// easy, which has no limit. Attempts, not time, bound it: a slow box makes
// the same puzzle.
#ifndef ZIFORA_DAILY_H
#define ZIFORA_DAILY_H

#include <cstdint>

#include "engine/puzzle.h"
#include "engine/step.h"

namespace ZiforaPlugin {

constexpr unsigned long DAILY_ATTEMPTS = 2000;

// The band of a day (a day number as statistics.h counts them).
Zifora::Band daily_band(int32_t day);
uint64_t daily_seed(int32_t day);
// The givens of the day's puzzle, 0 elsewhere.
Zifora::Numbers daily_puzzle(int32_t day);
// The box's local date, by the plugin's clock.
int32_t local_today();

// The plugin's wall clock: the machine's, or for tests, while the file
// given here exists, the seconds since 1970 it holds.
void use_clock_file(const char* path);
int64_t wall_seconds();
// Microseconds since 1970 by the same clock.
uint64_t wall_microseconds();

}  // namespace ZiforaPlugin

#endif
