// Draws one board state with one layout and one style into the game
// screen's OSD, on VDR's main thread. It changes no game state; it keeps only
// the fonts (made again when the layout's sizes change) and the message box
// it draws with.
#ifndef ZIFORA_PAINTER_H
#define ZIFORA_PAINTER_H

#include <string>

#include "screen/areaplan.h"
#include "screen/boardstate.h"
#include "screen/layout.h"
#include "screen/style.h"
#include "vdr/host.h"
#include "vdr/sizedfont.h"
#include "vdr/textimages.h"

namespace ZiforaPlugin {

class Bitmap;

class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// The most areas a plan has.
  static constexpr int MOST_AREAS = 4;
  /// Fills areas (room for MOST_AREAS) with the plan's areas as VDR's
  /// cOsd::SetAreas() takes them, and returns their number.
  static int areas(const BoardPlan& plan, tArea* areas);

  /// Draws the whole board and flushes the OSD. Returns false, with nothing
  /// drawn, if the OSD has no area to draw into.
  bool paint(cOsd* osd, const Layout& layout, const Style& style, const BoardState& state);

 private:
  const cFont* digit_font(const Layout& layout, const Style& style);
  const cFont* line_font(const Layout& layout, const Style& style, const char* const* labels,
                         const char* ok_label);
  const cFont* status_font(const Layout& layout, const cFont* line, const char* text);
  const cFont* small_font(const Layout& layout);
  const cFont* removed_font(const Layout& layout);
  void draw_small_digits(cOsd* osd, const Layout& layout, const Style& style,
                         const BoardState& state, int pos, CellState cell_state, tColor front,
                         tColor background);
  void draw_lines(cOsd* osd, const Layout& layout, const Style& style, const BoardState& state);
  void digits_fonts(const Layout& layout, const Style& style);
  void draw_digits_left(cOsd* osd, const Layout& layout, const Style& style,
                        const DigitsLeft& digits);

  // Returns font at this height; a new font ends the text images drawn with the old one.
  const cFont* font_at(SizedFont& font, int height);

  SizedFont cell_font{true};
  SizedFont help_font{false};
  int help_font_wanted = 0;  // The height asked for, before the labels made it smaller.
  std::string help_font_labels;
  SizedFont fitting_font{false};  // The status line's font, where the lines' font is too wide.
  SizedFont small_digit_font{true};
  SizedFont removed_digit_font{true};
  SizedFont digits_font{false};  // For the numbers still to place.
  SizedFont count_font{false};   // For their counts.
  Bitmap* message_box = nullptr;
  TextImages texts;  // Made with the fonts above.
};

}  // namespace ZiforaPlugin

#endif
