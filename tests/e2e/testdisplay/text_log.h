// The texts the skins draw, and where: our pixmaps (true colour OSDs) and
// our palette OSDs log their DrawText calls; a later drawing that covers a
// text whole takes it off the log, so the log holds what the screen shows.
#ifndef TESTDISPLAY_TEXT_LOG_H
#define TESTDISPLAY_TEXT_LOG_H

#include <vdr/osd.h>

#include <string>

namespace ZiforaPlugin::TestDisplay {

class Osd;

// Something drawn on: its texts' coordinates are relative to origin().
class TextSurface {
 public:
  virtual ~TextSurface() = default;
  virtual bool shown() = 0;
  virtual cPoint origin() = 0;  // screen pixels
  virtual cRect view() = 0;     // the visible part, screen pixels

 protected:
  void log_text(const cPoint& point, const char* s, tColor bg, const cFont* font, int width,
                int height, int alignment);
  // Takes off the texts the rectangle covers whole; all of them with all.
  void log_cover(const cRect& rect, bool all = false);
};

class LoggingPixmap : public cPixmapMemory, public TextSurface {
 public:
  LoggingPixmap(Osd* osd, int layer, const cRect& view_port, const cRect& draw_port);
  ~LoggingPixmap() override;
  bool shown() override;
  cPoint origin() override;
  cRect view() override;

  void Clear() override;
  void Fill(tColor color) override;
  void DrawImage(const cPoint& point, const cImage& image) override;
  void DrawBitmap(const cPoint& point, const cBitmap& bitmap, tColor fg = 0, tColor bg = 0,
                  bool overlay = false) override;
  void DrawText(const cPoint& point, const char* s, tColor fg, tColor bg, const cFont* font,
                int width = 0, int height = 0, int alignment = taDefault) override;
  void DrawRectangle(const cRect& rect, tColor color) override;
  void Scroll(const cPoint& dest, const cRect& source = cRect::Null) override;
  void Pan(const cPoint& dest, const cRect& source = cRect::Null) override;

 private:
  Osd* const osd;
  bool drawing_text = false;
};

// One line a text shown now:
// "x X y Y width W height H box BX BW view VX VW space S|text" in screen
// pixels: the ink's left edge, top and width as the font measures it, the
// box the skin gave it (left and width), the visible part of what it is
// drawn on (left and width) and the width of a space in its font.
std::string shown_texts();

// Whether this text is shown now (blanks around it aside).
bool text_shown(const std::string& text);

}  // namespace ZiforaPlugin::TestDisplay

#endif
