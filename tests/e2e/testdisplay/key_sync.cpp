#include "key_sync.h"

#include <vdr/remote.h>

namespace ZiforaPlugin::TestDisplay {

KeySync& KeySync::instance() {
  static KeySync sync;
  return sync;
}

void KeySync::main_thread_hook() {
  std::lock_guard<std::mutex> lock(mutex);
  ++passes;
  if (!cRemote::HasKeys()) idle_pass = passes;
  changed.notify_all();
}

void KeySync::flushed() {
  std::lock_guard<std::mutex> lock(mutex);
  ++flushes;
  changed.notify_all();
}

KeySync::Result KeySync::press(eKeys key, std::chrono::milliseconds timeout,
                               const std::function<bool()>& osd_open,
                               const std::function<bool()>& drawn) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock<std::mutex> lock(mutex);
  // A pass counted after this point began after the key was queued.
  const uint64_t queued_at = passes, flushes_at_queue = flushes;
  if (!cRemote::Put(key)) return Result::QUEUE_FULL;
  if (!changed.wait_until(lock, deadline, [&] { return idle_pass > queued_at; }))
    return Result::TIMEOUT;
  // Drawn and flushed while the key was handled.
  if (flushes > flushes_at_queue && drawn()) return Result::HANDLED;
  // Else a skin flushes its menu on the next pass, before it waits for a key;
  // or nothing changed, and the next pass says so.
  const uint64_t pass = passes, flush = flushes;
  if (!osd_open()) return Result::HANDLED;
  if (!changed.wait_until(lock, deadline,
                          [&] { return (flushes > flush || passes > pass) && drawn(); }))
    return Result::TIMEOUT;
  return Result::HANDLED;
}

bool KeySync::wait_drawn(std::chrono::milliseconds timeout, const std::function<bool()>& drawn) {
  std::unique_lock<std::mutex> lock(mutex);
  return changed.wait_for(lock, timeout, drawn);
}

}  // namespace ZiforaPlugin::TestDisplay
