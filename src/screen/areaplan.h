// The ways the board's OSD is asked for, in the order they are tried: one
// true-colour area; palette areas at the screen's size; palette areas that
// every output takes (the strictest limits below); one 410 x 410 area. Each
// way comes with the layout it is painted with. Plain C++: no VDR header.
#ifndef ZIFORA_AREAPLAN_H
#define ZIFORA_AREAPLAN_H

#include <vector>

#include "screen/layout.h"

namespace ZiforaPlugin {

// What an output takes of palette areas.
struct AreaLimits {
  int largest_width = 0;  // 0: no limit
  int largest_height = 0;
  int most_areas = 16;  // VDR's own limit
  long most_bytes = 0;  // of all areas' bitmaps together, width * height * bpp / 8; 0: no limit
};

// The strictest limits of the outputs VDR users have: Kodi's VNSI and
// full-featured DVB cards (besides each width a multiple of 8 / bpp pixels).
constexpr AreaLimits STRICTEST_LIMITS{720, 576, 16, 92000};

// Palette areas hold 4 bits a pixel: 16 colours each.
constexpr int PALETTE_BPP = 4;

struct BoardArea {
  Rect rect;  // relative to the OSD's corner
  int bpp;
};

struct BoardPlan {
  Rect osd;       // where the OSD's corner is and what it covers, on the screen
  Layout layout;  // relative to the OSD's corner
  bool extras;    // the lines and the numbers left; the 410 x 410 board has none
  std::vector<BoardArea> areas;
  bool true_colour() const { return areas.size() == 1 && areas[0].bpp == 32; }
};

// A width made a whole number of bytes a row: a multiple of 8 / bpp pixels.
int aligned_width(int width, int bpp);
// The bytes the areas' bitmaps take together.
long area_bytes(const std::vector<BoardArea>& areas);
// Whether the areas keep to the limits and to the alignment of each width.
bool within(const std::vector<BoardArea>& areas, const AreaLimits& limits);

// The palette areas of a layout (in its coordinates, each as
// wide as the board, rounded up to the alignment): the board, then the key
// help, the status line and the numbers left where there are extras.
std::vector<BoardArea> palette_areas(const Layout& layout, bool extras);

// The ways to try, best first, without repeats; true colour first when
// offered (the look wants it and the output provides it).
std::vector<BoardPlan> board_plans(const ScreenGeometry& screen, bool extras, bool true_colour);

}  // namespace ZiforaPlugin

#endif
