/*
 * Compares the caller's change count with the last one written and times the wait.
 */
#include "game/saveschedule.h"

namespace ZiforaPlugin {

SaveSchedule::SaveSchedule(uint64_t interval_ms) : interval(interval_ms) {}

void SaveSchedule::written(uint64_t changes) {
  kept = changes;
  waiting = false;
}

void SaveSchedule::failed(uint64_t now_ms) {
  waiting = true;
  seen_at = now_ms;
}

bool SaveSchedule::due(uint64_t changes, uint64_t now_ms) {
  if (changes == kept) {
    waiting = false;
    return false;
  }
  if (!waiting) {
    waiting = true;
    seen_at = now_ms;
  }
  // Further changes do not move seen_at, so steady play cannot put the write off.
  return now_ms - seen_at >= interval;
}

}  // namespace ZiforaPlugin
