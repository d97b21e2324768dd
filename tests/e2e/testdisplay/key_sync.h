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
  // osd_open says that no OSD is open.
  Result press(eKeys key, std::chrono::milliseconds timeout, const std::function<bool()>& osd_open);

 private:
  std::mutex mutex;
  std::condition_variable changed;
  uint64_t passes = 0;
  uint64_t idle_pass = 0;  // the last pass that began with an empty queue
  uint64_t flushes = 0;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
