// The statistics reader takes any bytes; what it accepts is exactly the
// text it writes back, or, for the older forms 1 and 2, a text whose
// written form reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ZiforaPlugin::Statistics stats;
  if (!ZiforaPlugin::Statistics::read(text, stats)) return 0;
  if (text.rfind("Zifora statistics 1\n", 0) == 0 || text.rfind("Zifora statistics 2\n", 0) == 0) {
    ZiforaPlugin::Statistics again;
    if (!ZiforaPlugin::Statistics::read(stats.text(), again) || again.text() != stats.text())
      std::abort();
    return 0;
  }
  if (stats.text() != text) std::abort();
  return 0;
}
