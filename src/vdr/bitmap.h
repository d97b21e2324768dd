// The message box: a 4-bit bitmap on the board's OSD that shows a text,
// wrapped to the box's width, in a frame, in the look's message box colours.
#ifndef ZIFORA_BITMAP_H
#define ZIFORA_BITMAP_H

#include "screen/style.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// The message box's bitmap, in VDR's OSD font. Drawn on VDR's main thread.
class Bitmap : public cBitmap {
 public:
  /// Makes a 4-bit bitmap of width x height pixels.
  Bitmap(int width, int height);
  ~Bitmap() override;

  /// Draws a frame 2 pixels wide on the inside of (x1, y1)..(x2, y2).
  void frame(int x1, int y1, int x2, int y2, tColor color);
  /// Returns the height in pixels that a box of this width needs for the
  /// wrapped text inside its frame.
  static int height_for(const char* text, int width);
  /// Redraws the whole box: the background, the frame, and the wrapped text,
  /// centred vertically and, if centred is true, each line centred across.
  void text(const char* text, bool centred, const MessageBoxColours& colours);
};

}  // namespace ZiforaPlugin

#endif
