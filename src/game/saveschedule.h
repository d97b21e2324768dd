// Decides when the game being played is written: a change is written one
// interval after it is first seen unwritten, so writes are at least an
// interval apart and none happens while nothing changes; a failed write is
// tried again an interval later. Plain C++: the caller gives the game's change
// count (Game::changes) and the time in milliseconds.
#ifndef ZIFORA_SAVESCHEDULE_H
#define ZIFORA_SAVESCHEDULE_H

#include <cstdint>

namespace ZiforaPlugin {

/// The interval: a change is written within this time, and writes are at least this far apart.
constexpr uint64_t SAVE_INTERVAL_MS = 3000;

class SaveSchedule {
 public:
  explicit SaveSchedule(uint64_t interval_ms = SAVE_INTERVAL_MS);

  /// Tells that the file holds the game of this change count (written or read).
  void written(uint64_t changes);
  /// Tells that a write failed; the next try is an interval from now.
  void failed(uint64_t now_ms);
  /// Returns true if the game of this change count is to be written now.
  bool due(uint64_t changes, uint64_t now_ms);

 private:
  uint64_t interval;
  uint64_t kept = 0;     // The change count the file holds.
  bool waiting = false;  // True if a change not yet written has been seen.
  uint64_t seen_at = 0;  // When that change was seen, or when the failed write happened.
};

}  // namespace ZiforaPlugin

#endif
