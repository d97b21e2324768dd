// When a game being played is written: a change is written an interval
// after it is first seen unwritten, so writes are at least an interval apart
// and none happens while nothing changed; a failed write is tried again an
// interval later. Plain C++: the caller gives the game's change count
// (Game::changes) and the time in milliseconds.
#ifndef ZIFORA_SAVESCHEDULE_H
#define ZIFORA_SAVESCHEDULE_H

#include <cstdint>

namespace ZiforaPlugin {

// Within a few seconds of a change, a write at most every few seconds.
constexpr uint64_t SAVE_INTERVAL_MS = 3000;

class SaveSchedule {
 public:
  explicit SaveSchedule(uint64_t interval_ms = SAVE_INTERVAL_MS);

  // The game of this change count is what the file holds (written or read).
  void written(uint64_t changes);
  // A write failed: the next try is an interval from now.
  void failed(uint64_t now_ms);
  // Whether to write the game of this change count now.
  bool due(uint64_t changes, uint64_t now_ms);

 private:
  uint64_t interval;
  uint64_t kept = 0;     // the change count the file holds
  bool waiting = false;  // a change not yet written has been seen
  uint64_t seen_at = 0;  // when it was seen, or the failed write happened
};

}  // namespace ZiforaPlugin

#endif
