// An OSD provider whose OSDs keep VDR's in-memory drawing and publish it
// to the Screen on every Flush.
#ifndef TESTDISPLAY_OSD_H
#define TESTDISPLAY_OSD_H

#include <vdr/osd.h>

#include <vector>

#include "screen.h"
#include "text_log.h"

namespace ZiforaPlugin::TestDisplay {

// What the next area requests are refused with, as a real output device may:
// NONE accepts what VDR accepts; PALETTE refuses 1..8 bpp areas
// (oeBppNotSupported, a true-colour-only device) and keeps 32 bpp; ALL
// refuses every area (oeOutOfMemory, a device without OSD memory left).
enum class Refusal { NONE, PALETTE, ALL };
void set_refusal(Refusal refusal);  // any thread
Refusal refusal();

// The limits of a real output's OSD, applied on top of VDR's own: NONE
// keeps VDR's alone; VNSI (Kodi's VNSI add-on) takes palette areas of 1, 2,
// 4 or 8 bpp only, none wider than 720 or higher than 576, each as wide as
// a multiple of 8 / bpp pixels (at most 16, as VDR); DVB (a full-featured
// DVB card) takes the same within 92,000 bytes of OSD memory, the sum of
// width * height * bpp / 8. Under either no true colour is offered.
enum class Limits { NONE, VNSI, DVB };
void set_limits(Limits limits);  // any thread
Limits limits();
// What the limits say of these areas: oeOk or the refusal's eOsdError.
eOsdError check_limits(Limits limits, const tArea* areas, int num_areas);

// Whether the provider offers true colour (cOsdProvider::SupportsTrueColor).
void set_true_colour(bool on);  // any thread
bool true_colour();

// A palette OSD logs its texts itself; a true colour one through its pixmaps.
class Osd : public cOsd, public TextSurface {
 public:
  Osd(int left, int top, uint level);
  ~Osd() override;
  eOsdError CanHandleAreas(const tArea* areas, int num_areas) override;
  eOsdError SetAreas(const tArea* areas, int num_areas) override;
  void Flush() override;
  bool shown() override { return Active(); }
  cPoint origin() override { return cPoint(Left(), Top()); }
  cRect view() override { return cRect(Left(), Top(), Width(), Height()); }
  void DrawText(int x, int y, const char* s, tColor fg, tColor bg, const cFont* font, int width = 0,
                int height = 0, int alignment = taDefault) override;
  void DrawRectangle(int x1, int y1, int x2, int y2, tColor color) override;
  void DrawBitmap(int x, int y, const cBitmap& bitmap, tColor fg = 0, tColor bg = 0,
                  bool replace_palette = false, bool overlay = false) override;
  // True colour pixmaps that log the texts drawn on them (text_log.h).
  cPixmap* CreatePixmap(int layer, const cRect& view_port,
                        const cRect& draw_port = cRect::Null) override;

 protected:
  void SetActive(bool on) override;

 private:
  void render_pixmaps(std::vector<Block>& blocks);
  void copy_bitmaps(std::vector<Block>& blocks);
};

class OsdProvider : public cOsdProvider {
 protected:
  cOsd* CreateOsd(int left, int top, uint level) override;
  bool ProvidesTrueColor() override { return true_colour() && limits() == Limits::NONE; }
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
