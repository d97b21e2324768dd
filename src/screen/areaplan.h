// The plans for asking VDR for the board's OSD, in the order they are tried:
// one true-colour area; palette areas at the screen's size; palette areas that
// every output accepts (the strictest limits below); one 410 x 410 area. Each
// plan comes with the layout it is painted with. Plain C++: no VDR header.
#ifndef ZIFORA_AREAPLAN_H
#define ZIFORA_AREAPLAN_H

#include <vector>

#include "screen/layout.h"

namespace ZiforaPlugin {

/// The palette areas an output accepts.
struct AreaLimits {
  int largest_width = 0;   ///< The widest area in pixels; 0 means no limit.
  int largest_height = 0;  ///< The tallest area in pixels; 0 means no limit.
  int most_areas = 16;     ///< The most areas in one OSD (VDR's own limit).
  /// The most bytes all areas' bitmaps take together (width * height * bpp / 8);
  /// 0 means no limit.
  long most_bytes = 0;
};

/// The strictest limits of the outputs VDR users have: Kodi's VNSI and
/// full-featured DVB cards. Each width must also be a multiple of 8 / bpp pixels.
constexpr AreaLimits STRICTEST_LIMITS{720, 576, 16, 92000};

/// Palette areas hold 4 bits per pixel, so 16 colours each.
constexpr int PALETTE_BPP = 4;

/// One area of the board's OSD.
struct BoardArea {
  Rect rect;  ///< Relative to the OSD's top left corner.
  int bpp;    ///< Bits per pixel: 4 for a palette area, 32 for true colour.
};

/// One way to ask for the board's OSD and the layout to paint it with.
struct BoardPlan {
  Rect osd;       ///< The OSD's position and size on the screen.
  Layout layout;  ///< Relative to the OSD's top left corner.
  /// True if the key help line, the status line and the numbers still to place
  /// are shown; the 410 x 410 board has none of them.
  bool extras;
  std::vector<BoardArea> areas;
  /// Returns true if the plan is a single 32-bit area.
  bool true_colour() const { return areas.size() == 1 && areas[0].bpp == 32; }
};

/// Returns width rounded up to a whole number of bytes per row, that is, to a
/// multiple of 8 / bpp pixels.
int aligned_width(int width, int bpp);
/// Returns the bytes the areas' bitmaps take together.
long area_bytes(const std::vector<BoardArea>& areas);
/// Returns true if the areas keep to the limits and each width is aligned.
bool within(const std::vector<BoardArea>& areas, const AreaLimits& limits);

/// Returns the palette areas of a layout, in the layout's coordinates, each as
/// wide as the board (rounded up to the alignment): the board, then, if extras
/// is true, the key help line, the status line and the numbers still to place.
std::vector<BoardArea> palette_areas(const Layout& layout, bool extras);

/// Returns the plans to try, best first, without repeats. The true-colour plan
/// comes first if true_colour is true (the look wants it and the output
/// provides it).
std::vector<BoardPlan> board_plans(const ScreenGeometry& screen, bool extras, bool true_colour);

}  // namespace ZiforaPlugin

#endif
