// What the test display shows: every open OSD with its areas and pixels,
// shared between VDR's drawing threads and the SVDRP thread.
#ifndef TESTDISPLAY_SCREEN_H
#define TESTDISPLAY_SCREEN_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ZiforaPlugin::TestDisplay {

constexpr int SCREEN_WIDTH = 720;
constexpr int SCREEN_HEIGHT = 576;

struct AreaInfo {
  int x1, y1, x2, y2, bpp;  // relative to the OSD's left/top
};

struct OsdInfo {
  const void* id;
  unsigned level;
  bool active;
  bool true_color;
  int left, top;
  std::vector<AreaInfo> areas;
  unsigned flushes;              // Flush calls since the last SetAreas
  std::vector<uint32_t> pixels;  // SCREEN_WIDTH * SCREEN_HEIGHT, 0xAARRGGBB
};

class Screen {
 public:
  static Screen& instance();

  void add(const void* id, unsigned level, int left, int top);
  void remove(const void* id);
  void set_active(const void* id, bool active);
  void set_areas(const void* id, bool true_color, std::vector<AreaInfo> areas);
  // Copies a block of OSD-relative pixels (row stride = width).
  void put(const void* id, int x, int y, int width, int height, const uint32_t* data);
  void flushed(const void* id);

  // The active OSDs composed over transparent black, in opening order.
  std::vector<uint32_t> compose() const;
  // One line per OSD and one per area; "none" when no OSD is open.
  std::string describe() const;

 private:
  OsdInfo* find(const void* id);
  mutable std::mutex mutex;
  std::vector<OsdInfo> osds;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
