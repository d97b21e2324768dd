#include "device.h"

#include "osd.h"
#include "screen.h"

namespace ZiforaPlugin::TestDisplay {

void Device::GetOsdSize(int& width, int& height, double& pixel_aspect) {
  Screen::instance().size(width, height);
  pixel_aspect = 1.0;
}

// cOsdProvider's constructor replaces any earlier provider.
void Device::MakePrimaryDevice(bool on) {
  cDevice::MakePrimaryDevice(on);
  if (on) new OsdProvider;
}

}  // namespace ZiforaPlugin::TestDisplay
