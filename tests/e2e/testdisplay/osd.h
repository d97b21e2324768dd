// An OSD provider whose OSDs keep VDR's in-memory drawing and publish it
// to the Screen on every Flush.
#ifndef TESTDISPLAY_OSD_H
#define TESTDISPLAY_OSD_H

#include <vdr/osd.h>

#include <vector>

#include "screen.h"

namespace ZiforaPlugin::TestDisplay {

// What the next area requests are refused with, as a real output device may:
// NONE accepts what VDR accepts; PALETTE refuses 1..8 bpp areas
// (oeBppNotSupported, a true-colour-only device) and keeps 32 bpp; ALL
// refuses every area (oeOutOfMemory, a device without OSD memory left).
enum class Refusal { NONE, PALETTE, ALL };
void set_refusal(Refusal refusal);  // any thread
Refusal refusal();

// Whether the provider offers true colour (cOsdProvider::SupportsTrueColor).
void set_true_colour(bool on);  // any thread
bool true_colour();

class Osd : public cOsd {
 public:
  Osd(int left, int top, uint level);
  ~Osd() override;
  eOsdError CanHandleAreas(const tArea* areas, int num_areas) override;
  eOsdError SetAreas(const tArea* areas, int num_areas) override;
  void Flush() override;

 protected:
  void SetActive(bool on) override;

 private:
  void render_pixmaps(std::vector<Block>& blocks);
  void copy_bitmaps(std::vector<Block>& blocks);
};

class OsdProvider : public cOsdProvider {
 protected:
  cOsd* CreateOsd(int left, int top, uint level) override;
  bool ProvidesTrueColor() override { return true_colour(); }
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
