// An OSD provider whose OSDs keep VDR's in-memory drawing and publish it
// to the Screen on every Flush.
#ifndef TESTDISPLAY_OSD_H
#define TESTDISPLAY_OSD_H

#include <vdr/osd.h>

namespace ZiforaPlugin::TestDisplay {

class Osd : public cOsd {
 public:
  Osd(int left, int top, uint level);
  ~Osd() override;
  eOsdError SetAreas(const tArea* areas, int num_areas) override;
  void Flush() override;

 protected:
  void SetActive(bool on) override;

 private:
  void flush_pixmaps();
  void flush_bitmaps();
};

class OsdProvider : public cOsdProvider {
 protected:
  cOsd* CreateOsd(int left, int top, uint level) override;
  bool ProvidesTrueColor() override { return true; }
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
