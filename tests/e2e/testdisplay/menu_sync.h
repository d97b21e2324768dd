// Tells a menu VDR has finished from one it is still building. VDR reports a
// menu to status monitors (svdrposd among them) part by part: clear, title,
// colour keys, items. Each part counts here; the count is noted whenever
// VDR's main loop comes round (MainThreadHook) or an OSD is flushed, since
// VDR builds a menu within one pass and flushes it after. A read that began
// at a noted count and ended with no part since saw a whole menu.
#ifndef TESTDISPLAY_MENU_SYNC_H
#define TESTDISPLAY_MENU_SYNC_H

#include <vdr/status.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ZiforaPlugin::TestDisplay {

class MenuSync : public cStatus {
 public:
  // The plugin owns the one instance, made before other plugins' monitors
  // (so it hears each part before they do).
  MenuSync();
  ~MenuSync() override;
  // Main thread, at each pass of the main loop; any thread, after an OSD's
  // Flush. Nothing while no instance lives.
  static void settle();
  // Calls read until one call began with the menu whole and no part came
  // during it; after timeout, the last call stands. True when it was whole.
  bool read_whole(const std::function<void()>& read, std::chrono::milliseconds timeout);

 protected:
  void OsdClear() override { part(); }
  void OsdTitle(const char*) override { part(); }
  void OsdStatusMessage(const char*) override { part(); }
  void OsdHelpKeys(const char*, const char*, const char*, const char*) override { part(); }
  void OsdItem(const char*, int) override { part(); }
  void OsdCurrentItem(const char*) override { part(); }
  void OsdTextItem(const char*, bool) override { part(); }

 private:
  void part();
  void note_settled();

  std::mutex mutex;
  uint64_t parts = 0;
  uint64_t settled = 0;  // parts at the last pass or flush
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
