// Draws one board state with one layout and one style into the game
// screen's OSD. It changes no game state; it keeps only the fonts (made
// again when the layout's sizes change) and the message box it draws with.
#ifndef ZIFORA_PAINTER_H
#define ZIFORA_PAINTER_H

#include <string>

#include "screen/areaplan.h"
#include "screen/boardstate.h"
#include "screen/layout.h"
#include "screen/style.h"
#include "vdr/host.h"
#include "vdr/textimages.h"

namespace ZiforaPlugin {

class Bitmap;

class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // A way's areas as VDR takes them (at most MOST_AREAS); returns their number.
  static constexpr int MOST_AREAS = 4;
  static int areas(const BoardPlan& plan, tArea* areas);

  // Draws the whole board and flushes; false (nothing drawn) when the OSD
  // has no area to draw into.
  bool paint(cOsd* osd, const Layout& layout, const Style& style, const BoardState& state);

 private:
  const cFont* digit_font(const Layout& layout, const Style& style);
  const cFont* line_font(const Layout& layout, const Style& style, const char* const* labels,
                         const char* ok_label);
  const cFont* status_font(const Layout& layout, const cFont* line, const char* text);
  const cFont* small_font(const Layout& layout);
  void draw_small_digits(cOsd* osd, const Layout& layout, const Style& style,
                         const BoardState& state, int pos, CellState cell_state, tColor front,
                         tColor background);
  void draw_lines(cOsd* osd, const Layout& layout, const Style& style, const BoardState& state);
  void digits_fonts(const Layout& layout, const Style& style);
  void draw_digits_left(cOsd* osd, const Layout& layout, const Style& style,
                        const DigitsLeft& digits);

  cFont* cell_font;
  int cell_font_height;
  cFont* help_font;
  int help_font_wanted;  // the height asked for, before the labels made it smaller
  std::string help_font_labels;
  int help_font_height;  // the height it was made at
  cFont* fitting_font;   // the status line's, where the lines' is too wide
  int fitting_font_height;
  cFont* small_digit_font;
  int small_digit_font_height;
  cFont* digits_font;  // the numbers still to place
  int digits_font_height;
  cFont* count_font;  // and their counts
  Bitmap* message_box;
  TextImages texts;  // made with the fonts above
};

}  // namespace ZiforaPlugin

#endif
