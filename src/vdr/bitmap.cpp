#include "bitmap.h"

namespace ZiforaPlugin {

namespace {
const tColor BACKGROUND = 0xFFFCFCFC;
const tColor FRAME = 0xFFFC1414;
const tColor TEXT = 0xFF000000;
}  // namespace

Bitmap::Bitmap(int width, int height) : cBitmap(width, height, 4, 0, 0) {}

Bitmap::Bitmap(int width, int height, tColor frame_color, tColor background)
    : cBitmap(width, height, 4, 0, 0) {
  DrawRectangle(0, 0, width - 1, height - 1, background);
  frame(0, 0, width - 1, height - 1, frame_color);
}

Bitmap::~Bitmap() {}

void Bitmap::frame(int x1, int y1, int x2, int y2, tColor color) {
  DrawRectangle(x1, y1, x2, y1 + 1, color);
  DrawRectangle(x1, y1, x1 + 1, y2, color);
  DrawRectangle(x1, y2 - 1, x2, y2, color);
  DrawRectangle(x2 - 1, y1, x2, y2, color);
}

void Bitmap::text(const char* text, bool centred) {
  const int w = Width();
  const int h = Height();
  DrawRectangle(0, 0, w - 1, h - 1, BACKGROUND);
  frame(0, 0, w - 1, h - 1, FRAME);
  const cFont* font = osd_font();
  cTextWrapper wrapper(text, font, w - 10);
  const int lines = wrapper.Lines();
  if (lines == 0) return;
  int y = (h - lines * font->Height()) / 2;
  if (y < 0) y = 0;
  for (int i = 0; i < lines; ++i) {
    const char* line = wrapper.GetLine(i);
    int x = 0;
    if (centred) {
      x = (w - font->Width(line)) / 2;
      if (x < 0) x = 0;
    }
    DrawText(x, y, line, TEXT, BACKGROUND, font, 0, 0, taDefault);
    y += font->Height();
  }
}

}  // namespace ZiforaPlugin
