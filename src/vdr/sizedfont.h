// One of VDR's fonts at a height of the painter's choosing, made again only
// when that height changes.
#ifndef ZIFORA_SIZEDFONT_H
#define ZIFORA_SIZEDFONT_H

#include "vdr/host.h"

namespace ZiforaPlugin {

class SizedFont {
 public:
  /// fixed: VDR's fixed-width font (the digits'), else its OSD font.
  explicit SizedFont(bool fixed) : fixed(fixed) {}
  ~SizedFont() { delete font; }
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  /// Whether the font is made at this height already.
  bool is(int height) const { return font && height == made_height; }
  /// The font at this height, made again when it is not (which ends the
  /// old one: images drawn with it must go first).
  const cFont* at(int height) {
    if (!is(height)) {
      delete font;
      font = cFont::CreateFont(fixed ? Setup.FontFix : Setup.FontOsd, height);
      made_height = height;
    }
    return font;
  }
  /// The font as last made (null before).
  const cFont* get() const { return font; }
  int height() const { return made_height; }

 private:
  bool fixed;
  cFont* font = nullptr;
  int made_height = 0;
};

}  // namespace ZiforaPlugin

#endif
