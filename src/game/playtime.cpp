/*
 * Adds up the running spans in milliseconds; the span still running is included on reading without
 * being ended, so the time can be asked for at any moment.
 */
#include "game/playtime.h"

#include <cstdio>

namespace ZiforaPlugin {

namespace {
constexpr uint64_t MAX_MS = uint64_t(UINT32_MAX) * 1000;
}  // namespace

void PlayTime::start(uint64_t now) {
  // A second start keeps since, so the span already running is not lost.
  if (running) return;
  since = now;
  running = true;
}

void PlayTime::stop(uint64_t now) {
  if (!running) return;
  // If now were before since, the unsigned difference would wrap to a huge time.
  if (now > since) counted += now - since;
  if (counted > MAX_MS) counted = MAX_MS;
  running = false;
}

void PlayTime::set(uint32_t seconds) {
  counted = uint64_t(seconds) * 1000;
  running = false;
}

uint32_t PlayTime::seconds(uint64_t now) const {
  uint64_t total = counted;
  if (running && now > since) total += now - since;
  return total > MAX_MS ? UINT32_MAX : uint32_t(total / 1000);
}

void format_play_time(uint32_t seconds, char (&text)[PLAY_TIME_TEXT]) {
  const unsigned hours = seconds / 3600;
  // 3725 seconds give 1:02:05.
  const unsigned minutes = seconds / 60 % 60;
  const unsigned secs = seconds % 60;
  if (hours)
    std::snprintf(text, sizeof text, "%u:%02u:%02u", hours, minutes, secs);
  else
    std::snprintf(text, sizeof text, "%u:%02u", minutes, secs);
}

}  // namespace ZiforaPlugin
