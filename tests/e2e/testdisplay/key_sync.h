// Knows when VDR's main loop has handled a key: the SVDRP thread puts the
// key and waits; the main thread's hook and every OSD flush report to it.
#ifndef TESTDISPLAY_KEY_SYNC_H
#define TESTDISPLAY_KEY_SYNC_H

#include <vdr/keys.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ZiforaPlugin::TestDisplay {

class KeySync {
 public:
  static KeySync& instance();

  // Main thread, at the start of each pass of VDR's main loop.
  void main_thread_hook();
  // Any thread, after an OSD's Flush.
  void flushed();

  enum class Result { HANDLED, QUEUE_FULL, TIMEOUT };
  // Puts the key into VDR's remote queue and returns once VDR has handled
  // it (a pass of the main loop began with the key no longer queued) and
  // has flushed what it drew: an OSD flush or the next pass, at once when
  // osd_open says that no OSD is open. A flush counts only once drawn holds:
  // the board flushes as it closes for a menu, and VDR flushes the menu
  // only on the next pass (cSkins::Flush, as it waits for a key).
  Result press(eKeys key, std::chrono::milliseconds timeout, const std::function<bool()>& osd_open,
               const std::function<bool()>& drawn);
  // Waits until drawn holds, woken by each flush; false after timeout.
  bool wait_drawn(std::chrono::milliseconds timeout, const std::function<bool()>& drawn);

 private:
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t passes = 0;
  uint64_t idle_pass = 0;  // the last pass that began with an empty queue
  uint64_t flushes = 0;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
