#include "vdr/bitmap.h"

namespace ZiforaPlugin {

namespace {
// Returns a colour of the box, which is opaque: its colours take no transparency.
tColor opaque(uint32_t rgb) { return 0xFF000000 | rgb; }
// How far the text keeps from the box's edges, in pixels: the frame and a gap.
constexpr int MARGIN = 5;
}  // namespace

int Bitmap::height_for(const char* text, int width) {
  const cFont* font = osd_font();
  cTextWrapper wrapper(text, font, width - 2 * MARGIN);
  return wrapper.Lines() * font->Height() + 2 * MARGIN;
}

Bitmap::Bitmap(int width, int height) : cBitmap(width, height, 4, 0, 0) {}

Bitmap::~Bitmap() {}

// VDR's rectangles include both corners, so a span from y1 to y1 + 1 covers two pixel rows.
void Bitmap::frame(int x1, int y1, int x2, int y2, tColor color) {
  DrawRectangle(x1, y1, x2, y1 + 1, color);
  DrawRectangle(x1, y1, x1 + 1, y2, color);
  DrawRectangle(x1, y2 - 1, x2, y2, color);
  DrawRectangle(x2 - 1, y1, x2, y2, color);
}

void Bitmap::text(const char* text, bool centred, const MessageBoxColours& colours) {
  const tColor background = opaque(colours.background);
  const int w = Width();
  const int h = Height();
  DrawRectangle(0, 0, w - 1, h - 1, background);
  frame(0, 0, w - 1, h - 1, opaque(colours.frame));
  const cFont* font = osd_font();
  cTextWrapper wrapper(text, font, w - 2 * MARGIN);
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
    DrawText(x, y, line, opaque(colours.text), background, font, 0, 0, taDefault);
    y += font->Height();
  }
}

}  // namespace ZiforaPlugin
