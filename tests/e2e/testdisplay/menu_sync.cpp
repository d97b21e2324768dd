/*
 * Counts menu parts as VDR reports them and compares the count with the one last noted by
 * settle(), so that read_whole() can repeat a read that met a half-built menu.
 */
#include "menu_sync.h"

#include <atomic>
#include <thread>

namespace ZiforaPlugin::TestDisplay {

namespace {
std::atomic<MenuSync*> current{nullptr};
}

MenuSync::MenuSync() { current = this; }

MenuSync::~MenuSync() { current = nullptr; }

void MenuSync::part() {
  std::lock_guard<std::mutex> lock(mutex);
  ++parts;
}

void MenuSync::settle() {
  if (MenuSync* sync = current) sync->note_settled();
}

void MenuSync::note_settled() {
  std::lock_guard<std::mutex> lock(mutex);
  settled = parts;
}

bool MenuSync::read_whole(const std::function<void()>& read, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    uint64_t before;
    bool whole;
    {
      std::lock_guard<std::mutex> lock(mutex);
      before = parts;
      whole = parts == settled;
    }
    // Runs without the lock, so parts can still be counted meanwhile. With 7 parts settled before
    // and 8 counted after, the read is repeated.
    read();
    {
      std::lock_guard<std::mutex> lock(mutex);
      whole = whole && parts == before;
    }
    if (whole || std::chrono::steady_clock::now() > deadline) return whole;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace ZiforaPlugin::TestDisplay
