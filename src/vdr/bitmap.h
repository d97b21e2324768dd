// A text box for the board OSD: a 4-bit bitmap with a frame and wrapped text.
#ifndef ZIFORA_BITMAP_H
#define ZIFORA_BITMAP_H

#include "host.h"

namespace ZiforaPlugin {

class Bitmap : public cBitmap {
 public:
  Bitmap(int width, int height);
  Bitmap(int width, int height, tColor frame_color, tColor background);
  ~Bitmap() override;

  // A frame 2 pixels wide on the inside of (x1, y1)..(x2, y2).
  void frame(int x1, int y1, int x2, int y2, tColor color);
  // Redraws the whole bitmap: background, red frame, the wrapped text
  // centred vertically and, when asked, each line centred across.
  void text(const char* text, bool centred);
};

}  // namespace ZiforaPlugin

#endif
