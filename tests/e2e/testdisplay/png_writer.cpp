/*
 * Unpacks packed ARGB integers into R, G, B, A bytes and hands them to libpng's simplified API,
 * reporting failure as text.
 */
#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ZiforaPlugin::TestDisplay {

std::string write_png(const std::string& path, int width, int height,
                      const std::vector<uint32_t>& pixels) {
  std::vector<png_byte> rgba(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); i++) {
    rgba[i * 4 + 0] = (pixels[i] >> 16) & 0xFF;
    rgba[i * 4 + 1] = (pixels[i] >> 8) & 0xFF;
    rgba[i * 4 + 2] = pixels[i] & 0xFF;
    rgba[i * 4 + 3] = pixels[i] >> 24;
  }
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  // The stride is width * 4 bytes, so pixels must hold at least width * height entries. libpng's
  // own message comes first; errno is asked only when that is empty.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr)) {
    std::string why = image.message[0] ? image.message : strerror(errno);
    png_image_free(&image);
    return why;
  }
  return "";
}

}  // namespace ZiforaPlugin::TestDisplay
