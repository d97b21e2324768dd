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
}  // namespace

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
    Screen::instance().set_areas(this, IsTrueColor(), std::move(infos));
  }
  return result;
}

void Osd::Flush() {
  if (!Active()) return;
  if (IsTrueColor())
    flush_pixmaps();
  else
    flush_bitmaps();
  Screen::instance().flushed(this);
  KeySync::instance().flushed();
  MenuSync::settle();
}

void Osd::flush_pixmaps() {
  LOCK_PIXMAPS;
  while (cPixmapMemory* pm = dynamic_cast<cPixmapMemory*>(RenderPixmaps())) {
    const cRect& port = pm->ViewPort();
    Screen::instance().put(this, port.X(), port.Y(), port.Width(), port.Height(),
                           reinterpret_cast<const uint32_t*>(pm->Data()));
    DestroyPixmap(pm);
  }
}

// Palette areas are copied whole: they are small, and this needs no dirty tracking.
void Osd::flush_bitmaps() {
  for (int i = 0; cBitmap* bitmap = GetBitmap(i); i++) {
    int width = bitmap->Width();
    int height = bitmap->Height();
    std::vector<uint32_t> block(width * height);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) block[y * width + x] = bitmap->GetColor(x, y);
    Screen::instance().put(this, bitmap->X0(), bitmap->Y0(), width, height, block.data());
    bitmap->Clean();
  }
}

cOsd* OsdProvider::CreateOsd(int left, int top, uint level) { return new Osd(left, top, level); }

}  // namespace ZiforaPlugin::TestDisplay
