/*
 * Implements an OSD that hands its pixels to the shared Screen instead of to hardware. The
 * provider creates each Osd, which registers with Screen, reports its accepted areas there and on
 * Flush delivers blocks taken from pixmaps in true colour or from bitmaps in palette mode.
 * Process-wide atomic settings let area requests be refused, so callers can be made to meet
 * different device limits. After each delivery KeySync and MenuSync are told, which releases
 * waiters.
 */
#include "osd.h"

#include <atomic>
#include <vector>

#include "key_sync.h"
#include "menu_sync.h"
#include "screen.h"

namespace ZiforaPlugin::TestDisplay {

namespace {
std::atomic<Refusal> current_refusal{Refusal::NONE};
std::atomic<bool> offers_true_colour{true};
std::atomic<Limits> current_limits{Limits::NONE};

constexpr int LARGEST_WIDTH = 720;
constexpr int LARGEST_HEIGHT = 576;
constexpr long OSD_MEMORY = 92000;
}  // namespace

void set_limits(Limits limits) { current_limits = limits; }
Limits limits() { return current_limits; }

// Checks run in a fixed order and the first violation decides the error; the areas' total memory
// is judged last, and only for Limits::DVB.
eOsdError check_limits(Limits limits, const tArea* areas, int num_areas) {
  if (limits == Limits::NONE) return oeOk;
  if (num_areas > MAXOSDAREAS) return oeTooManyAreas;
  long bytes = 0;
  for (int i = 0; i < num_areas; i++) {
    const tArea& a = areas[i];
    if (a.bpp != 1 && a.bpp != 2 && a.bpp != 4 && a.bpp != 8) return oeBppNotSupported;
    // Each row must fill whole bytes: at 4 bpp the width must be even, at 1 bpp a multiple of 8.
    if (a.Width() % (8 / a.bpp) != 0) return oeWrongAlignment;
    if (a.Width() > LARGEST_WIDTH || a.Height() > LARGEST_HEIGHT) return oeWrongAreaSize;
    // A 410x410 area at 4 bpp takes 84050 bytes and fits OSD_MEMORY; at 8 bpp it takes 168100 and
    // does not.
    bytes += long(a.Width()) * a.Height() * a.bpp / 8;
  }
  if (limits == Limits::DVB && bytes > OSD_MEMORY) return oeOutOfMemory;
  return oeOk;
}

void set_true_colour(bool on) { offers_true_colour = on; }
bool true_colour() { return offers_true_colour; }

void set_refusal(Refusal refusal) { current_refusal = refusal; }
Refusal refusal() { return current_refusal; }

Osd::Osd(int left, int top, uint level) : cOsd(left, top, level) {
  Screen::instance().add(this, level, left, top);
  // cOsd's constructor may have activated us before our override existed.
  Screen::instance().set_active(this, Active());
}

Osd::~Osd() {
  log_cover(cRect::Null, true);
  // Done here because a virtual call from cOsd's destructor would no longer reach this override,
  // and before remove because it still reports this OSD to Screen.
  SetActive(false);
  Screen::instance().remove(this);
}

void Osd::SetActive(bool on) {
  cOsd::SetActive(on);
  Screen::instance().set_active(this, on);
}

// cOsd::SetAreas asks this first, and logs the refusal as VDR does.
eOsdError Osd::CanHandleAreas(const tArea* areas, int num_areas) {
  eOsdError result = cOsd::CanHandleAreas(areas, num_areas);
  if (result == oeOk) result = check_limits(limits(), areas, num_areas);
  if (result != oeOk) return result;
  Refusal now = refusal();
  if (now == Refusal::ALL) return oeOutOfMemory;
  if (now == Refusal::PALETTE)
    for (int i = 0; i < num_areas; i++)
      if (areas[i].bpp < 32) return oeBppNotSupported;
  return oeOk;
}

eOsdError Osd::SetAreas(const tArea* areas, int num_areas) {
  eOsdError result = cOsd::SetAreas(areas, num_areas);
  if (result == oeOk) {
    std::vector<AreaInfo> infos;
    for (int i = 0; i < num_areas; i++)
      infos.push_back({areas[i].x1, areas[i].y1, areas[i].x2, areas[i].y2, areas[i].bpp});
    // Screen hears of areas only once cOsd has accepted them, so a refused request leaves its
    // record unchanged.
    Screen::instance().set_areas(this, IsTrueColor(), std::move(infos));
  }
  return result;
}

cPixmap* Osd::CreatePixmap(int layer, const cRect& view_port, const cRect& draw_port) {
  if (!IsTrueColor()) return nullptr;
  LOCK_PIXMAPS;
  auto* pixmap = new LoggingPixmap(this, layer, view_port, draw_port);
  // On success the OSD owns the pixmap; a refused one is still ours to delete.
  if (AddPixmap(pixmap)) return pixmap;
  delete pixmap;
  return nullptr;
}

void Osd::DrawText(int x, int y, const char* s, tColor fg, tColor bg, const cFont* font, int width,
                   int height, int alignment) {
  if (!IsTrueColor()) log_text(cPoint(x, y), s, bg, font, width, height, alignment);
  cOsd::DrawText(x, y, s, fg, bg, font, width, height, alignment);
}

void Osd::DrawRectangle(int x1, int y1, int x2, int y2, tColor color) {
  // Both corners are inclusive, hence the + 1: x1 = 10 and x2 = 19 cover 10 pixels.
  if (!IsTrueColor()) log_cover(cRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1));
  cOsd::DrawRectangle(x1, y1, x2, y2, color);
}

void Osd::DrawBitmap(int x, int y, const cBitmap& bitmap, tColor fg, tColor bg,
                     bool replace_palette, bool overlay) {
  // An overlay leaves what lies under its transparent pixels visible, so it does not count as
  // covering the rectangle.
  if (!IsTrueColor() && !overlay) log_cover(cRect(x, y, bitmap.Width(), bitmap.Height()));
  cOsd::DrawBitmap(x, y, bitmap, fg, bg, replace_palette, overlay);
}

void Osd::Flush() {
  if (!Active()) return;
  std::vector<Block> blocks;
  if (IsTrueColor())
    render_pixmaps(blocks);
  else
    copy_bitmaps(blocks);
  // The pixels must reach Screen before the two notifications below, or a woken waiter could read
  // the previous picture.
  Screen::instance().flush(this, blocks);
  KeySync::instance().flushed();
  MenuSync::settle();
}

void Osd::render_pixmaps(std::vector<Block>& blocks) {
  LOCK_PIXMAPS;
  // RenderPixmaps yields one changed region per call and null when none is left, so an unchanged
  // OSD adds no blocks.
  while (cPixmapMemory* pm = dynamic_cast<cPixmapMemory*>(RenderPixmaps())) {
    const cRect& port = pm->ViewPort();
    const uint32_t* data = reinterpret_cast<const uint32_t*>(pm->Data());
    // The pixels are copied because DestroyPixmap frees the memory that data points to.
    blocks.push_back({port.X(), port.Y(), port.Width(), port.Height(),
                      std::vector<uint32_t>(data, data + size_t(port.Width()) * port.Height())});
    DestroyPixmap(pm);
  }
}

// Palette areas are copied whole: they are small, and this needs no dirty tracking.
void Osd::copy_bitmaps(std::vector<Block>& blocks) {
  // GetBitmap returns null past the last area, which ends the loop.
  for (int i = 0; cBitmap* bitmap = GetBitmap(i); i++) {
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    Block block{bitmap->X0(), bitmap->Y0(), width, height,
                std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) block.pixels[size_t(y) * width + x] = bitmap->GetColor(x, y);
    blocks.push_back(std::move(block));
    bitmap->Clean();
  }
}

cOsd* OsdProvider::CreateOsd(int left, int top, uint level) { return new Osd(left, top, level); }

}  // namespace ZiforaPlugin::TestDisplay
