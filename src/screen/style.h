// How the board looks, as data the painter reads: the classic look and the
// modern look are two values of Style. Plain C++: no VDR header.
#ifndef ZIFORA_STYLE_H
#define ZIFORA_STYLE_H

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/phrases.h"
#include "screen/boardstate.h"
#include "screen/layout.h"

namespace ZiforaPlugin {

/// The values of the setting "Look"; each has a row in LOOKS.
enum Look { LOOK_CLASSIC = 0, LOOK_MODERN = 1 };

/// The message box's colours. The box is opaque, whatever the transparency.
struct MessageBoxColours {
  uint32_t background = 0;  ///< The box and the space behind its text.
  uint32_t frame = 0;
  uint32_t text = 0;
};

/// The shapes a cell's state draws over the cell in its digit colour, so that
/// no state is told from another by its hue alone. They are bits and combine.
enum CellShape : unsigned {
  SHAPE_UNDERLINE = 1,  ///< A bar under the number.
  SHAPE_DASHES = 2,     ///< Three short bars under the number.
  SHAPE_CORNER = 4,     ///< A triangle in the top right corner.
  SHAPE_FRAME = 8,      ///< A frame along the cell's edges.
  SHAPE_BRACKETS = 16,  ///< An angle at each of the cell's four corners.
  SHAPE_CROSS = 32,     ///< A small cross in the middle.
  SHAPE_DOT = 64,       ///< A square at the top left corner.
  SHAPE_CURSOR = 128,   ///< The cursor frame.
};

/// How one state looks: the colours of its cell and digit, and its shapes.
struct StateLook {
  const char* name;
  uint32_t cell;
  uint32_t digit;
  unsigned shapes;
};

/// How a look draws the board. Colours are 0xRRGGBB; the painter adds the
/// alpha. A look sets each field by name (in style.cpp); a field it leaves
/// unset is 0, false or black.
struct Style {
  uint32_t background = 0;  ///< Behind the cells: the gaps and the margin.
  uint32_t cell[CELL_STATES] = {};
  uint32_t digit[CELL_STATES] = {};
  unsigned shape[CELL_STATES] = {};  ///< The CellShape bits of each state.
  /// The shapes of an empty cell in which no number is possible, drawn where
  /// the possible numbers are shown.
  unsigned no_possible_shape = 0;
  uint32_t odd_square = 0;  ///< The pattern of possible numbers.
  uint32_t even_square = 0;
  uint32_t cursor = 0;
  /// If true, the digits and the cursor frame are opaque; otherwise they take
  /// the transparency as the cells do.
  bool opaque_digits = false;
  /// The digits' font is made for the cell at this percentage of its height;
  /// 0 means VDR's fixed font.
  int digit_height_percent = 0;
  /// If true, the board is one 32-bit area when the output offers true colour;
  /// otherwise it is made of 4-bit areas.
  bool true_colour = false;
  /// If true, the key help and status lines and the numbers still to place are shown.
  bool extras = false;
  uint32_t key[KEY_COLOURS] = {};
  uint32_t key_text[KEY_COLOURS] = {};
  uint32_t status_background = 0;
  uint32_t status_text = 0;
  int line_text_percent = 0;  ///< The text height in the key help and status lines.
  // The numbers still to place: each number on its tile with its count, and a
  // number that is done dimmed. Text heights are in percent of the tile's height.
  uint32_t digits_tile = 0;
  uint32_t digits_text = 0;
  uint32_t digits_count = 0;
  uint32_t digits_done = 0;
  int digits_text_percent = 0;
  int digits_count_percent = 0;
  // Small digits: the player's notes, the possible numbers, and a highlighted
  // small digit of either kind.
  uint32_t note_digit = 0;
  uint32_t possible_digit = 0;
  uint32_t highlight_digit = 0;
  uint32_t notes_cursor = 0;  ///< The cursor frame in notes mode.
  /// A small digit that a hint removes, crossed out, in a cell the hint
  /// changes; the hint's other small digits take the cell's digit colour.
  uint32_t removed_digit = 0;
  MessageBoxColours message_box;
  /// The message box on a 16-colour area, in colours the board area has
  /// anyway, so that the area stays within its palette (see palette_colours).
  MessageBoxColours palette_message_box;
};

/// Returns every colour (0xAARRGGBB) the painter can put into the board's
/// palette area with this style and alpha; a 16-colour area must hold them all.
std::vector<uint32_t> palette_colours(const Style& style, uint32_t alpha);

/// Returns every state a cell can show, with its look: the cell states, the
/// cursor, and the empty cell in which no number is possible.
std::vector<StateLook> state_looks(const Style& style);

extern const Style CLASSIC_STYLE;
extern const Style MODERN_STYLE;

/// One look: its value of the setting "Look", its name on the setup page (a
/// phrase to translate) and its style.
struct LookRow {
  int id;
  const char* name;
  const Style* style;
};
/// Every look, in the order of their values, starting at 0.
inline constexpr LookRow LOOKS[] = {
    {LOOK_CLASSIC, PHRASE("classic"), &CLASSIC_STYLE},
    {LOOK_MODERN, PHRASE("modern"), &MODERN_STYLE},
};
constexpr int LOOK_COUNT = int(std::size(LOOKS));
/// The look used and shown for a value that names no look.
constexpr Look LOOK_OTHERWISE = LOOK_MODERN;

constexpr bool looks_in_order() {
  for (int i = 0; i < LOOK_COUNT; i++)
    if (LOOKS[i].id != i) return false;
  return LOOK_OTHERWISE < LOOK_COUNT;
}
static_assert(looks_in_order());

/// Returns the look of a "Look" value; a value that names no look gives LOOK_OTHERWISE.
const LookRow& look_of(int look);
/// Returns the style of a "Look" value, as look_of() finds it.
const Style& style_of(int look);

/// Returns the WCAG 2 relative luminance of an sRGB colour (0xRRGGBB), 0..1.
double relative_luminance(uint32_t rgb);
/// Returns the WCAG 2 contrast ratio of two colours (0xRRGGBB), 1..21.
double contrast_ratio(uint32_t a, uint32_t b);

}  // namespace ZiforaPlugin

#endif
