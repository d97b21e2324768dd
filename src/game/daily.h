// Today's puzzle: the puzzle of a date, made from the date alone, so that
// every box makes the same puzzle on that day. The seed is the 64-bit FNV-1a
// hash of the date's text YYYY-MM-DD. The band follows the weekday, rising
// from easy on Monday to extreme on Sunday:
//
//   Monday easy, Tuesday and Wednesday medium, Thursday and Friday hard,
//   Saturday expert, Sunday extreme.
//
// The band generator makes the puzzle (symmetric givens, the band's count of
// givens) within DAILY_ATTEMPTS attempts. If it finds no puzzle of the band
// within them, it tries the band below with the same seed, down to easy,
// which has no limit. Attempts, not time, bound the search, so a slow box
// makes the same puzzle.
#ifndef ZIFORA_DAILY_H
#define ZIFORA_DAILY_H

#include <cstdint>

#include "engine/puzzle.h"
#include "engine/step.h"

namespace ZiforaPlugin {

/// The most attempts the band generator makes for one band of today's puzzle.
constexpr unsigned long DAILY_ATTEMPTS = 2000;

/// Returns the band of a day (a day number as statistics.h counts them).
Zifora::Band daily_band(int32_t day);
/// Returns the generator's seed for a day: the FNV-1a hash of its date's text.
uint64_t daily_seed(int32_t day);
/// Returns the givens of the day's puzzle, with 0 in every other cell.
Zifora::Numbers daily_puzzle(int32_t day);
/// Returns the box's local date as a day number, by the plugin's clock.
int32_t local_today();

/// Sets the plugin's wall clock: the machine's clock, or, for tests, while the
/// file at path exists, the seconds since 1970 that it holds. A null or empty
/// path means the machine's clock.
void use_clock_file(const char* path);
/// Returns the seconds since 1970 by the plugin's wall clock.
int64_t wall_seconds();
/// Returns the microseconds since 1970 by the same clock.
uint64_t wall_microseconds();

}  // namespace ZiforaPlugin

#endif
