#include "vdr/textimages.h"

namespace ZiforaPlugin {

namespace {
// Enough images for every digit in every cell state and for the lines' labels.
const size_t MOST_IMAGES = 1024;
}  // namespace

void TextImages::draw(cOsd* osd, const Rect& box, const char* text, tColor front, tColor background,
                      const cFont* font, int alignment) {
  const int x = box.x, y = box.y, width = box.width, height = box.height;
  // A font taller than the box has its line centred on the box, with the ink
  // kept within the box (VDR would put the line at the box's top).
  const bool taller = font->Height() > height && !(alignment & (taTop | taBottom));
  const int line_y = taller ? (height - font->Height()) / 2 : 0;
  const int line_height = taller ? font->Height() : height;
  if (!osd->IsTrueColor() || background == clrTransparent || width <= 0 || height <= 0) {
    // The taller line is drawn over what the box shows already, so that its
    // background does not cover the neighbours.
    if (taller && background != clrTransparent)
      osd->DrawRectangle(x, y, x + width - 1, y + height - 1, background);
    osd->DrawText(x, y + line_y, text, front, taller ? clrTransparent : background, font, width,
                  line_height, alignment);
    return;
  }
  const Key key{text, front, background, font, width, height, alignment};
  auto found = images.find(key);
  if (found == images.end()) {
    if (images.size() >= MOST_IMAGES) images.clear();
    cPixmapMemory pixmap(0, cRect(0, 0, width, height));
    pixmap.DrawText(cPoint(0, line_y), text, front, background, font, width, line_height,
                    alignment);
    auto image = std::make_unique<cImage>(cSize(width, height),
                                          reinterpret_cast<const tColor*>(pixmap.Data()));
    found = images.emplace(key, std::move(image)).first;
  }
  osd->DrawImage(cPoint(x, y), *found->second);
}

}  // namespace ZiforaPlugin
