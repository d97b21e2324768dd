// How the board looks, as data the painter reads: the classic look and the
// modern one are two values of Style. Plain C++: no VDR header.
#ifndef ZIFORA_STYLE_H
#define ZIFORA_STYLE_H

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/phrases.h"
#include "screen/boardstate.h"
#include "screen/layout.h"

namespace ZiforaPlugin {

// The values of the setting "Look", each a row of LOOKS.
enum Look { LOOK_CLASSIC = 0, LOOK_MODERN = 1 };

// The message box: opaque, whatever the transparency.
struct MessageBoxColours {
  uint32_t background = 0;  // the box and behind its text
  uint32_t frame = 0;
  uint32_t text = 0;
};

// Shapes a cell's state draws over the cell in its digit colour, so that
// no state is told from another by its hue alone.
enum CellShape : unsigned {
  SHAPE_UNDERLINE = 1,  // a bar under the number
  SHAPE_DASHES = 2,     // three short bars under the number
  SHAPE_CORNER = 4,     // a triangle in the top right corner
  SHAPE_FRAME = 8,      // a frame along the cell's edges
  SHAPE_BRACKETS = 16,  // the cell's four corners, each an angle
  SHAPE_CROSS = 32,     // a small cross in the middle
  SHAPE_DOT = 64,       // a square at the top left corner
  SHAPE_CURSOR = 128,   // the cursor frame
};

// What a state shows of itself: the colours of its cell and digit and its shapes.
struct StateLook {
  const char* name;
  uint32_t cell;
  uint32_t digit;
  unsigned shapes;
};

// Colours are 0xRRGGBB; the painter adds the alpha. A look sets each field by
// name (style.cpp); what it leaves unset is 0, false or black.
struct Style {
  uint32_t background = 0;  // behind the cells: gaps and margin
  uint32_t cell[CELL_STATES] = {};
  uint32_t digit[CELL_STATES] = {};
  unsigned shape[CELL_STATES] = {};  // CellShape bits of each state
  // The shapes of an empty cell no number is possible in, where the possible
  // numbers are shown.
  unsigned no_possible_shape = 0;
  uint32_t odd_square = 0;  // the pattern of possible numbers
  uint32_t even_square = 0;
  uint32_t cursor = 0;
  // Digits and the cursor frame opaque; otherwise they take the transparency as the cells do.
  bool opaque_digits = false;
  // Digits from a font made for the cell at this percentage of its height;
  // 0: VDR's fixed font.
  int digit_height_percent = 0;
  // One 32-bit area when the output offers true colour; else 4-bit areas.
  bool true_colour = false;
  // The key help and status lines.
  bool extras = false;
  uint32_t key[KEY_COLOURS] = {};
  uint32_t key_text[KEY_COLOURS] = {};
  uint32_t status_background = 0;
  uint32_t status_text = 0;
  int line_text_percent = 0;  // text height in the key help and status lines
  // The numbers still to place: each number on its tile with its count, a
  // number done dimmed; text heights in percent of the tile's height.
  uint32_t digits_tile = 0;
  uint32_t digits_text = 0;
  uint32_t digits_count = 0;
  uint32_t digits_done = 0;
  int digits_text_percent = 0;
  int digits_count_percent = 0;
  // Small digits: the player's notes, the possible numbers, and a highlighted one of either.
  uint32_t note_digit = 0;
  uint32_t possible_digit = 0;
  uint32_t highlight_digit = 0;
  uint32_t notes_cursor = 0;  // the cursor frame in notes mode
  // A small digit a hint removes, crossed out, in a cell the hint changes;
  // the hint's other small digits take the cell's digit colour.
  uint32_t removed_digit = 0;
  MessageBoxColours message_box;
  // The message box on a 16-colour area: in colours the board area has
  // anyway, so that it stays within its palette (see palette_colours).
  MessageBoxColours palette_message_box;
};

// Every colour (0xAARRGGBB) the painter can put into the board's palette
// area with this style and alpha: the budget of a 16-colour area.
std::vector<uint32_t> palette_colours(const Style& style, uint32_t alpha);

// Every state a cell can show with its look: the cell states, the cursor and
// the empty cell no number is possible in.
std::vector<StateLook> state_looks(const Style& style);

extern const Style CLASSIC_STYLE;
extern const Style MODERN_STYLE;

// One look: its value of the setting "Look", its name on the setup page (a
// phrase) and its style.
struct LookRow {
  int id;
  const char* name;
  const Style* style;
};
// Every look, in the order of their values from 0.
inline constexpr LookRow LOOKS[] = {
    {LOOK_CLASSIC, PHRASE("classic"), &CLASSIC_STYLE},
    {LOOK_MODERN, PHRASE("modern"), &MODERN_STYLE},
};
constexpr int LOOK_COUNT = int(std::size(LOOKS));
// The look that a value naming none is shown and used as.
constexpr Look LOOK_OTHERWISE = LOOK_MODERN;

constexpr bool looks_in_order() {
  for (int i = 0; i < LOOK_COUNT; i++)
    if (LOOKS[i].id != i) return false;
  return LOOK_OTHERWISE < LOOK_COUNT;
}
static_assert(looks_in_order());

// The look of a "Look" value, and its style; a value that names no look is LOOK_OTHERWISE.
const LookRow& look_of(int look);
const Style& style_of(int look);

// WCAG 2 relative luminance of an sRGB colour, 0..1, and the contrast ratio
// of two colours, 1..21.
double relative_luminance(uint32_t rgb);
double contrast_ratio(uint32_t a, uint32_t b);

}  // namespace ZiforaPlugin

#endif
