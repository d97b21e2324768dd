// The message box: a 4-bit bitmap of the board OSD that shows a text, wrapped
// to its width, in a frame, in the look's message box colours.
#ifndef ZIFORA_BITMAP_H
#define ZIFORA_BITMAP_H

#include "screen/style.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

class Bitmap : public cBitmap {
 public:
  Bitmap(int width, int height);
  ~Bitmap() override;

  // A frame 2 pixels wide on the inside of (x1, y1)..(x2, y2).
  void frame(int x1, int y1, int x2, int y2, tColor color);
  // The height a box of this width needs for the wrapped text in its frame.
  static int height_for(const char* text, int width);
  // Redraws the whole box: background, frame, the wrapped text centred
  // vertically and, when asked, each line centred across.
  void text(const char* text, bool centred, const MessageBoxColours& colours);
};

}  // namespace ZiforaPlugin

#endif
