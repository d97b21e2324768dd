// Text for a true-colour OSD, drawn once into an image of its box and copied
// from then on: cOsd::DrawText sets every glyph pixel one by one, while
// copying an image moves whole rows.
#ifndef ZIFORA_TEXTIMAGES_H
#define ZIFORA_TEXTIMAGES_H

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "screen/layout.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// A cache of text images, used on VDR's main thread.
class TextImages {
 public:
  /// Draws what cOsd::DrawText() draws in box: the box filled with the
  /// background and the text aligned in it. On a palette OSD, and with a
  /// transparent background (text blended onto what is there), it calls
  /// DrawText() itself.
  void draw(cOsd* osd, const Rect& box, const char* text, tColor front, tColor background,
            const cFont* font, int alignment);
  /// Forgets every image; call it before a font that the images used is deleted.
  void clear() { images.clear(); }

 private:
  using Key = std::tuple<std::string, tColor, tColor, const cFont*, int, int, int>;
  std::map<Key, std::unique_ptr<cImage>> images;
};

}  // namespace ZiforaPlugin

#endif
