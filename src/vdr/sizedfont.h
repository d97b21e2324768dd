// One of VDR's fonts at a height of the painter's choosing, made again only
// when that height changes.
#ifndef ZIFORA_SIZEDFONT_H
#define ZIFORA_SIZEDFONT_H

#include "vdr/host.h"

namespace ZiforaPlugin {

/// Owns one font. Used on VDR's main thread.
class SizedFont {
 public:
  /// If fixed is true, the font is VDR's fixed-width font (the digits');
  /// otherwise it is VDR's OSD font.
  explicit SizedFont(bool fixed) : fixed(fixed) {}
  ~SizedFont() { delete font; }
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  /// Returns true if the font is already made at this height.
  bool is(int height) const { return font && height == made_height; }
  /// Returns the font at this height. If it has another height, it is made
  /// again, which deletes the old font: images drawn with it must go first.
  const cFont* at(int height) {
    if (!is(height)) {
      delete font;
      font = cFont::CreateFont(fixed ? Setup.FontFix : Setup.FontOsd, height);
      made_height = height;
    }
    return font;
  }
  /// Returns the font as last made, or null before the first at().
  const cFont* get() const { return font; }
  int height() const { return made_height; }

 private:
  bool fixed;
  cFont* font = nullptr;
  int made_height = 0;
};

}  // namespace ZiforaPlugin

#endif
