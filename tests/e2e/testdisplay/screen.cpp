/*
 * Keeps one screen-sized ARGB buffer for each open OSD and blends the active ones into a single
 * image on request. An OSD is added first and given its areas, then each flush copies blocks into
 * its own buffer, from which compose builds the picture. The size and OSD methods take the mutex
 * themselves, while find and put rely on their caller holding it. An id that is not in the list
 * changes nothing.
 */
#include "screen.h"

#include <algorithm>
#include <cstdio>

namespace ZiforaPlugin::TestDisplay {

namespace {

// Source-over for straight (non-premultiplied) ARGB; exact copy onto
// a transparent pixel, so a single OSD reads back unchanged.
uint32_t blend(uint32_t dst, uint32_t src) {
  unsigned sa = src >> 24;
  unsigned da = dst >> 24;
  if (sa == 255 || da == 0) return src;
  if (sa == 0) return dst;
  // Here sa is 1 to 254, so oa is at least 1 and can divide. Half-transparent red 0x80FF0000 on
  // opaque blue 0xFF0000FF gives oa = 128 + 127 = 255, red 128 and blue 127: 0xFF80007F.
  unsigned oa = sa + da * (255 - sa) / 255;
  uint32_t out = oa << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    unsigned sc = (src >> shift) & 0xFF;
    unsigned dc = (dst >> shift) & 0xFF;
    unsigned oc = (sc * sa + dc * da * (255 - sa) / 255) / oa;
    out |= std::min(oc, 255u) << shift;
  }
  return out;
}

}  // namespace

Screen& Screen::instance() {
  static Screen screen;
  return screen;
}

void Screen::size(int& w, int& h) const {
  std::lock_guard<std::mutex> lock(mutex);
  w = screen_width;
  h = screen_height;
}

void Screen::set_size(int w, int h) {
  std::lock_guard<std::mutex> lock(mutex);
  screen_width = w;
  screen_height = h;
  // The row stride is the screen's width, so old pixels would land in the wrong places and are
  // dropped.
  for (auto& osd : osds) osd.pixels.assign(size_t(w) * h, 0);
}

// The pointer goes into the vector, so it holds only until osds changes and only under the
// caller's lock.
OsdInfo* Screen::find(const void* id) {
  for (auto& osd : osds)
    if (osd.id == id) return &osd;
  return nullptr;
}

void Screen::add(const void* id, unsigned level, int left, int top) {
  std::lock_guard<std::mutex> lock(mutex);
  OsdInfo osd{id, level, false, false, left, top, {}, 0, {}};
  osd.pixels.assign(size_t(screen_width) * screen_height, 0);
  osds.push_back(std::move(osd));
}

void Screen::remove(const void* id) {
  std::lock_guard<std::mutex> lock(mutex);
  osds.erase(
      std::remove_if(osds.begin(), osds.end(), [id](const OsdInfo& o) { return o.id == id; }),
      osds.end());
}

void Screen::set_active(const void* id, bool active) {
  std::lock_guard<std::mutex> lock(mutex);
  if (OsdInfo* osd = find(id)) osd->active = active;
}

void Screen::set_areas(const void* id, bool true_color, std::vector<AreaInfo> areas) {
  std::lock_guard<std::mutex> lock(mutex);
  if (OsdInfo* osd = find(id)) {
    osd->true_color = true_color;
    osd->areas = std::move(areas);
    // With the count back at 0, an active OSD with areas keeps drawn() false until its next flush.
    osd->flushes = 0;
    std::fill(osd->pixels.begin(), osd->pixels.end(), 0);
  }
}

void Screen::put(OsdInfo& osd, const Block& block) {
  // Row by row, clipped to the screen.
  const int left = osd.left + block.x;
  // first and last are columns of the block. With osd.left -10 and block.x 4, left is -6, so
  // copying starts at column 6, which lands on screen column 0.
  const int first = std::max(0, -left);
  const int last = std::min(block.width, screen_width - left);
  if (first >= last) return;
  const uint32_t* data = block.pixels.data();
  for (int row = 0; row < block.height; row++) {
    const int sy = osd.top + block.y + row;
    if (sy < 0 || sy >= screen_height) continue;
    std::copy(data + size_t(row) * block.width + first, data + size_t(row) * block.width + last,
              osd.pixels.begin() + size_t(sy) * screen_width + left + first);
  }
}

void Screen::flush(const void* id, const std::vector<Block>& blocks) {
  std::lock_guard<std::mutex> lock(mutex);
  OsdInfo* osd = find(id);
  if (!osd) return;
  for (const Block& block : blocks) put(*osd, block);
  osd->flushes++;
}

Image Screen::compose() const {
  std::lock_guard<std::mutex> lock(mutex);
  Image out{screen_width, screen_height,
            std::vector<uint32_t>(size_t(screen_width) * screen_height, 0)};
  // The order of add calls alone decides what lies on top; the level plays no part.
  for (const auto& osd : osds) {
    if (!osd.active) continue;
    for (size_t i = 0; i < out.pixels.size(); i++)
      out.pixels[i] = blend(out.pixels[i], osd.pixels[i]);
  }
  return out;
}

bool Screen::drawn() const {
  std::lock_guard<std::mutex> lock(mutex);
  // Inactive OSDs and those without areas hold nothing up, and with no OSD at all the answer is
  // true.
  return std::none_of(osds.begin(), osds.end(), [](const OsdInfo& osd) {
    return osd.active && !osd.areas.empty() && osd.flushes == 0;
  });
}

std::string Screen::describe() const {
  std::lock_guard<std::mutex> lock(mutex);
  if (osds.empty()) return "none";
  std::string text;
  char line[160];
  for (size_t i = 0; i < osds.size(); i++) {
    const OsdInfo& osd = osds[i];
    snprintf(line, sizeof line,
             "osd %zu level %u active %d truecolor %d left %d top %d areas %zu flushes %u", i,
             osd.level, osd.active ? 1 : 0, osd.true_color ? 1 : 0, osd.left, osd.top,
             osd.areas.size(), osd.flushes);
    text += (text.empty() ? "" : "\n") + std::string(line);
    for (size_t a = 0; a < osd.areas.size(); a++) {
      const AreaInfo& area = osd.areas[a];
      // Both corners belong to the area, hence the + 1: x1 0 and x2 719 make a width of 720.
      snprintf(line, sizeof line, "area %zu %zu x %d y %d width %d height %d bpp %d", i, a, area.x1,
               area.y1, area.x2 - area.x1 + 1, area.y2 - area.y1 + 1, area.bpp);
      text += "\n" + std::string(line);
    }
  }
  return text;
}

}  // namespace ZiforaPlugin::TestDisplay
