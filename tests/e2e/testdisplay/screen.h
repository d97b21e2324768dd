// What the test display shows: every open OSD with its areas and pixels,
// shared between VDR's drawing threads and the SVDRP thread.
#ifndef TESTDISPLAY_SCREEN_H
#define TESTDISPLAY_SCREEN_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ZiforaPlugin::TestDisplay {

// The screen's size until set otherwise (--size, SIZE).
constexpr int DEFAULT_WIDTH = 720;
constexpr int DEFAULT_HEIGHT = 576;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height, 0xAARRGGBB
};

struct AreaInfo {
  int x1, y1, x2, y2, bpp;  // relative to the OSD's left/top
};

// OSD-relative pixels, row stride = width.
struct Block {
  int x, y, width, height;
  std::vector<uint32_t> pixels;
};

struct OsdInfo {
  const void* id;
  unsigned level;
  bool active;
  bool true_color;
  int left, top;
  std::vector<AreaInfo> areas;
  unsigned flushes;              // Flush calls since the last SetAreas
  std::vector<uint32_t> pixels;  // the screen's width * height, 0xAARRGGBB
};

class Screen {
 public:
  static Screen& instance();

  // The screen's size; a new size blanks every OSD's pixels.
  void size(int& width, int& height) const;
  void set_size(int width, int height);

  void add(const void* id, unsigned level, int left, int top);
  void remove(const void* id);
  void set_active(const void* id, bool active);
  void set_areas(const void* id, bool true_color, std::vector<AreaInfo> areas);
  // Shows the blocks of one flush at once: a snapshot sees all or none.
  void flush(const void* id, const std::vector<Block>& blocks);

  // The active OSDs composed over transparent black, in opening order.
  Image compose() const;
  // One line per OSD and one per area; "none" when no OSD is open.
  std::string describe() const;
  // Whether every active OSD whose areas are set has been flushed since:
  // one set but not flushed yet shows nothing of what it will show.
  bool drawn() const;

 private:
  OsdInfo* find(const void* id);
  void put(OsdInfo& osd, const Block& block);
  mutable std::mutex mutex;
  int screen_width = DEFAULT_WIDTH;
  int screen_height = DEFAULT_HEIGHT;
  std::vector<OsdInfo> osds;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
