/*
 * Builds the ordered list of OSD requests for a screen. board_plans lays the board out at
 * different scales through make_layout, plan_of shifts each layout to its own OSD's origin and
 * attaches the areas, and add keeps the first of any two equal requests. Only the reduced palette
 * plan is tested against the strictest limits; the others are listed without that test.
 */
#include "screen/areaplan.h"

#include <cstddef>

namespace ZiforaPlugin {

namespace {

constexpr double SCALE_STEP = 0.005;
constexpr double SMALLEST_SCALE = 0.2;

bool same_areas(const std::vector<BoardArea>& a, const std::vector<BoardArea>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i].rect != b[i].rect || a[i].bpp != b[i].bpp) return false;
  return true;
}

BoardPlan plan_of(const Layout& on_screen, bool extras, bool true_colour) {
  BoardPlan plan;
  plan.osd = on_screen.whole();
  plan.layout = on_screen.moved(-plan.osd.x, -plan.osd.y);
  plan.extras = extras;
  if (true_colour)
    plan.areas = {{{0, 0, plan.osd.width, plan.osd.height}, 32}};
  else
    plan.areas = palette_areas(plan.layout, extras);
  return plan;
}

void add(std::vector<BoardPlan>& plans, BoardPlan plan) {
  // Only the OSD and its areas count as the request, so a plan that differs just in layout or
  // extras is dropped as a repeat.
  for (const BoardPlan& other : plans)
    if (other.osd == plan.osd && same_areas(other.areas, plan.areas)) return;
  plans.push_back(std::move(plan));
}

}  // namespace

int aligned_width(int width, int bpp) {
  const int step = bpp < 8 ? 8 / bpp : 1;
  // At 4 bits per pixel two pixels share a byte, so step is 2 and a width of 411 becomes 412.
  return (width + step - 1) / step * step;
}

long area_bytes(const std::vector<BoardArea>& areas) {
  long bytes = 0;
  for (const BoardArea& a : areas) bytes += long(a.rect.width) * a.rect.height * a.bpp / 8;
  return bytes;
}

bool within(const std::vector<BoardArea>& areas, const AreaLimits& limits) {
  if (limits.most_areas && int(areas.size()) > limits.most_areas) return false;
  if (limits.most_bytes && area_bytes(areas) > limits.most_bytes) return false;
  for (const BoardArea& a : areas) {
    if (a.rect.width != aligned_width(a.rect.width, a.bpp)) return false;
    if (limits.largest_width && a.rect.width > limits.largest_width) return false;
    if (limits.largest_height && a.rect.height > limits.largest_height) return false;
  }
  return true;
}

std::vector<BoardArea> palette_areas(const Layout& layout, bool extras) {
  std::vector<Rect> parts = {layout.board};
  if (extras) parts.insert(parts.end(), {layout.help, layout.status, layout.digits_row});
  std::vector<BoardArea> areas;
  for (Rect r : parts) {
    r.width = aligned_width(r.width, PALETTE_BPP);
    areas.push_back({r, PALETTE_BPP});
  }
  return areas;
}

std::vector<BoardPlan> board_plans(const ScreenGeometry& screen, bool extras, bool true_colour) {
  std::vector<BoardPlan> plans;
  const Layout full = make_layout(screen, extras);
  if (true_colour) add(plans, plan_of(full, extras, true));
  add(plans, plan_of(full, extras, false));
  // The largest board whose areas every output takes.
  for (double scale = full.scale; scale >= SMALLEST_SCALE; scale -= SCALE_STEP) {
    const Layout smaller = make_layout(screen, extras, scale);
    // The test reads only the number and sizes of the areas, so the layout need not be moved to
    // the OSD's origin first.
    if (!within(palette_areas(smaller, extras), STRICTEST_LIMITS)) continue;
    add(plans, plan_of(smaller, extras, false));
    break;
  }
  // At scale 1 the side is 2*5 + 9*42 + 6*2 + 2*5 = 410 pixels, which takes 84050 bytes at 4 bits
  // per pixel.
  add(plans, plan_of(make_layout(screen, false, 1), false, false));
  return plans;
}

}  // namespace ZiforaPlugin
