/*
 * Derives a date's puzzle from its day number and supplies the clock that tells which day it is.
 * daily_puzzle takes band and seed from the day alone, so equal days give equal givens.
 * local_today goes through wall_seconds, which prefers the file named by use_clock_file to the
 * machine's clock.
 */
#include "game/daily.h"

#include <time.h>

#include <ctime>
#include <fstream>
#include <string>

#include "engine/band_generator.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

namespace {
// The band of each weekday, Monday first.
const Zifora::Band WEEKDAY_BANDS[7] = {
    Zifora::Band::EASY, Zifora::Band::MEDIUM, Zifora::Band::MEDIUM, Zifora::Band::HARD,
    Zifora::Band::HARD, Zifora::Band::EXPERT, Zifora::Band::EXTREME};
}  // namespace

// Day 0 gives index 3, Thursday. Day -4 gives (-1 % 7 + 7) % 7 = 6, Sunday; the added 7 is needed
// because % keeps the minus sign.
Zifora::Band daily_band(int32_t day) {
  // Day 0, 1970-01-01, was a Thursday.
  const int32_t monday_based = ((day + 3) % 7 + 7) % 7;
  return WEEKDAY_BANDS[monday_based];
}

uint64_t daily_seed(int32_t day) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : format_day(day)) {
    // The order, XOR before multiplying, and the wrap at 64 bits are both part of the hash;
    // changing either changes the seeds.
    hash ^= uint8_t(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

Zifora::Numbers daily_puzzle(int32_t day) {
  const uint64_t seed = daily_seed(day);
  Zifora::Numbers givens;
  // On a Monday the band is already EASY, so the loop does not run.
  for (int band = int(daily_band(day)); band > int(Zifora::Band::EASY); --band)
    if (Zifora::generate_in_band(Zifora::Band(band), 0, true, seed, nullptr, givens, 0,
                                 DAILY_ATTEMPTS))
      return givens;
  Zifora::generate_in_band(Zifora::Band::EASY, 0, true, seed, nullptr, givens);
  return givens;
}

namespace {
std::string clock_file;

// Reads the seconds the clock file holds; false if there is no file or no number.
bool clock_file_seconds(int64_t& seconds) {
  if (clock_file.empty()) return false;
  // The file is opened anew on each call, so a rewritten file moves the clock at once.
  std::ifstream in(clock_file);
  long long value;
  if (!(in >> value)) return false;
  seconds = value;
  return true;
}
}  // namespace

void use_clock_file(const char* path) { clock_file = path ? path : ""; }

int64_t wall_seconds() {
  int64_t seconds;
  if (clock_file_seconds(seconds)) return seconds;
  return int64_t(std::time(nullptr));
}

uint64_t wall_microseconds() {
  int64_t seconds;
  if (clock_file_seconds(seconds)) return uint64_t(seconds) * 1000000u;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec / 1000);
}

int32_t local_today() {
  const std::time_t now = std::time_t(wall_seconds());
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
  return day_number(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
}

}  // namespace ZiforaPlugin
