#include "vdr/textimages.h"

namespace ZiforaPlugin {

namespace {
// Enough for every digit in every cell state and the lines' labels.
const size_t MOST_IMAGES = 1024;
}  // namespace

void TextImages::draw(cOsd* osd, const Rect& box, const char* text, tColor front, tColor background,
                      const cFont* font, int alignment) {
  const int x = box.x, y = box.y, width = box.width, height = box.height;
  if (!osd->IsTrueColor() || background == clrTransparent || width <= 0 || height <= 0) {
    osd->DrawText(x, y, text, front, background, font, width, height, alignment);
    return;
  }
  const Key key{text, front, background, font, width, height, alignment};
  auto found = images.find(key);
  if (found == images.end()) {
    if (images.size() >= MOST_IMAGES) images.clear();
    cPixmapMemory pixmap(0, cRect(0, 0, width, height));
    pixmap.DrawText(cPoint(0, 0), text, front, background, font, width, height, alignment);
    auto image = std::make_unique<cImage>(cSize(width, height),
                                          reinterpret_cast<const tColor*>(pixmap.Data()));
    found = images.emplace(key, std::move(image)).first;
  }
  osd->DrawImage(cPoint(x, y), *found->second);
}

}  // namespace ZiforaPlugin
