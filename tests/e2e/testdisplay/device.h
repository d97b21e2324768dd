// A headless primary device: a decoder that shows nothing but the OSD.
#ifndef TESTDISPLAY_DEVICE_H
#define TESTDISPLAY_DEVICE_H

#include <vdr/device.h>

namespace ZiforaPlugin::TestDisplay {

class Device : public cDevice {
 public:
  bool HasDecoder() const override { return true; }
  cString DeviceName() const override { return "testdisplay"; }
  void GetOsdSize(int& width, int& height, double& pixel_aspect) override;

 protected:
  void MakePrimaryDevice(bool on) override;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
