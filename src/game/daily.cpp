#include "game/daily.h"

#include <ctime>
#include <string>

#include "engine/band_generator.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

namespace {
// Monday first.
const Zifora::Band WEEKDAY_BANDS[7] = {
    Zifora::Band::EASY, Zifora::Band::MEDIUM, Zifora::Band::MEDIUM, Zifora::Band::HARD,
    Zifora::Band::HARD, Zifora::Band::EXPERT, Zifora::Band::EXTREME};
}  // namespace

Zifora::Band daily_band(int32_t day) {
  // Day 0, 1970-01-01, was a Thursday.
  const int32_t monday_based = ((day + 3) % 7 + 7) % 7;
  return WEEKDAY_BANDS[monday_based];
}

uint64_t daily_seed(int32_t day) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (char c : format_day(day)) {
    hash ^= uint8_t(c);
    hash *= 0x100000001B3ull;
  }
  return hash;
}

Zifora::Numbers daily_puzzle(int32_t day) {
  const uint64_t seed = daily_seed(day);
  Zifora::Numbers givens;
  for (int band = int(daily_band(day)); band > int(Zifora::Band::EASY); --band)
    if (Zifora::generate_in_band(Zifora::Band(band), 0, true, seed, nullptr, givens, 0,
                                 DAILY_ATTEMPTS))
      return givens;
  Zifora::generate_in_band(Zifora::Band::EASY, 0, true, seed, nullptr, givens);
  return givens;
}

int32_t local_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return day_number(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
}

}  // namespace ZiforaPlugin
