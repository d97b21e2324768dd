// Writes 0xAARRGGBB pixels as an RGBA PNG file.
#ifndef TESTDISPLAY_PNG_WRITER_H
#define TESTDISPLAY_PNG_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace ZiforaPlugin::TestDisplay {

// Empty on success, else why the file could not be written.
std::string write_png(const std::string& path, int width, int height,
                      const std::vector<uint32_t>& pixels);

}  // namespace ZiforaPlugin::TestDisplay

#endif
