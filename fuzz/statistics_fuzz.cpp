// The statistics reader takes any bytes; what it accepts is exactly the
// text it writes back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ZiforaPlugin::Statistics stats;
  if (!ZiforaPlugin::Statistics::read(text, stats)) return 0;
  if (stats.text() != text) std::abort();
  return 0;
}
