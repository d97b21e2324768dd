#include "screen/style.h"

#include <algorithm>
#include <cmath>

namespace ZiforaPlugin {

namespace {

// The shapes of both looks.
constexpr void set_shapes(Style& s) {
  s.shape[CELL_ERROR] = SHAPE_UNDERLINE;
  s.shape[CELL_AMBIGUOUS] = SHAPE_DASHES;
  s.shape[CELL_MARKED] = SHAPE_CORNER;
  s.shape[CELL_HINT] = SHAPE_FRAME;
  s.shape[CELL_HINT_CHANGE] = SHAPE_BRACKETS;
  s.shape[CELL_HIGHLIGHT] = SHAPE_DOT;
  s.no_possible_shape = SHAPE_CROSS;
}

// The message box of both looks: black on near-white in a red frame.
constexpr MessageBoxColours message_box() {
  MessageBoxColours c;
  c.background = 0xFCFCFC;
  c.frame = 0xFC1414;
  c.text = 0x000000;
  return c;
}

// The classic look: the board's colours on a 16-colour OSD.
constexpr Style classic_style() {
  Style s;
  s.background = 0xFCFCFC;
  s.cell[CELL_PLAIN] = 0x000000;
  s.cell[CELL_GIVEN] = 0x00FCFC;
  s.cell[CELL_MARKED] = 0x006400;
  s.cell[CELL_ERROR] = 0xFC1414;
  s.cell[CELL_AMBIGUOUS] = 0xB000FC;
  s.cell[CELL_HIGHLIGHT] = 0xFF8C00;
  s.cell[CELL_HINT] = 0xFCFC64;
  s.cell[CELL_HINT_CHANGE] = 0xFCB4B4;
  s.digit[CELL_PLAIN] = 0xFCFCFC;
  s.digit[CELL_GIVEN] = 0x000000;
  s.digit[CELL_MARKED] = 0xFCFCFC;
  s.digit[CELL_ERROR] = 0xFCFCFC;
  s.digit[CELL_AMBIGUOUS] = 0xFCFCFC;
  s.digit[CELL_HIGHLIGHT] = 0x000000;
  s.digit[CELL_HINT] = 0x000000;
  s.digit[CELL_HINT_CHANGE] = 0x000000;
  s.odd_square = 0xFCC024;
  s.even_square = 0xFF8C00;
  s.cursor = 0x0000FC;
  // The classic look uses VDR's fixed font and a 4-bit area, and it has no key
  // help or status line. The small digits and the notes-mode frame take the
  // board's own colours, so that the 16-colour palette holds them.
  s.note_digit = 0xFCFCFC;
  s.possible_digit = 0x00FCFC;
  s.highlight_digit = 0xFF8C00;
  s.notes_cursor = 0xFCC024;
  s.removed_digit = 0x8C0000;
  s.message_box = message_box();
  s.palette_message_box = message_box();
  set_shapes(s);
  return s;
}

// The modern look: dark cells with white digits, for a TV picture behind
// them. The cursor is amber and the colour keys have VDR's button colours.
constexpr Style modern_style() {
  Style s;
  s.background = 0x5C6B7A;
  s.cell[CELL_PLAIN] = 0x15202B;
  s.cell[CELL_GIVEN] = 0x00606E;
  s.cell[CELL_MARKED] = 0x1E6B30;
  s.cell[CELL_ERROR] = 0xB3261E;
  s.cell[CELL_AMBIGUOUS] = 0x6A2C91;
  s.cell[CELL_HIGHLIGHT] = 0x2F5FA8;
  s.cell[CELL_HINT] = 0x7D6000;
  s.cell[CELL_HINT_CHANGE] = 0x6B1F3A;
  for (uint32_t& digit : s.digit) digit = 0xFFFFFF;
  s.odd_square = 0x8A6D1F;
  s.even_square = 0x7A4B12;
  s.cursor = 0xFFC800;
  s.opaque_digits = true;
  s.digit_height_percent = 62;
  s.true_colour = true;
  s.extras = true;
  s.key[KEY_RED] = 0xC62828;
  s.key[KEY_GREEN] = 0x2E7D32;
  s.key[KEY_YELLOW] = 0xF9A825;
  s.key[KEY_BLUE] = 0x1565C0;
  s.key_text[KEY_RED] = 0xFFFFFF;
  s.key_text[KEY_GREEN] = 0xFFFFFF;
  s.key_text[KEY_YELLOW] = 0x000000;
  s.key_text[KEY_BLUE] = 0xFFFFFF;
  s.status_background = 0x15202B;
  s.status_text = 0xFFFFFF;
  s.line_text_percent = 70;
  s.digits_tile = 0x15202B;
  s.digits_text = 0xFFFFFF;
  s.digits_count = 0xB0BEC5;
  s.digits_done = 0x66768A;
  s.digits_text_percent = 70;
  s.digits_count_percent = 50;
  // Notes and the notes-mode frame take the digits' white, and a highlighted
  // small digit takes the cursor's amber, so that a 16-colour palette holds them.
  s.note_digit = 0xFFFFFF;
  s.possible_digit = 0x7FD0DA;
  s.highlight_digit = 0xFFC800;
  s.notes_cursor = 0xFFFFFF;
  s.removed_digit = 0xFF9E9E;
  s.message_box = message_box();
  // The box takes the digits' white and the cursor's amber; black is its only
  // extra colour.
  s.palette_message_box.background = 0xFFFFFF;
  s.palette_message_box.frame = 0xFFC800;
  s.palette_message_box.text = 0x000000;
  set_shapes(s);
  return s;
}

}  // namespace

const Style CLASSIC_STYLE = classic_style();
const Style MODERN_STYLE = modern_style();

const LookRow& look_of(int look) {
  for (const LookRow& row : LOOKS)
    if (row.id == look) return row;
  return LOOKS[LOOK_OTHERWISE];
}

const Style& style_of(int look) { return *look_of(look).style; }

std::vector<StateLook> state_looks(const Style& style) {
  static const char* const names[CELL_STATES] = {"given",         "entered",      "marked",
                                                 "wrong",         "ambiguous",    "same number",
                                                 "hint's reason", "hint's change"};
  static const CellState order[CELL_STATES] = {CELL_GIVEN, CELL_PLAIN,      CELL_MARKED,
                                               CELL_ERROR, CELL_AMBIGUOUS,  CELL_HIGHLIGHT,
                                               CELL_HINT,  CELL_HINT_CHANGE};
  std::vector<StateLook> looks;
  for (int i = 0; i < CELL_STATES; i++) {
    const CellState c = order[i];
    looks.push_back({names[i], style.cell[c], style.digit[c], style.shape[c]});
  }
  const uint32_t plain = style.cell[CELL_PLAIN];
  looks.push_back({"cursor", plain, style.digit[CELL_PLAIN], SHAPE_CURSOR});
  looks.push_back({"no possible number", plain, style.digit[CELL_PLAIN], style.no_possible_shape});
  return looks;
}

std::vector<uint32_t> palette_colours(const Style& style, uint32_t alpha) {
  const uint32_t front = style.opaque_digits ? 0xFF000000 : alpha;
  std::vector<uint32_t> colours = {alpha | style.background, alpha | style.odd_square,
                                   alpha | style.even_square};
  for (int c = 0; c < CELL_STATES; c++) {
    colours.push_back(alpha | style.cell[c]);
    colours.push_back(front | style.digit[c]);
  }
  for (uint32_t small : {style.note_digit, style.possible_digit, style.highlight_digit,
                         style.removed_digit, style.cursor, style.notes_cursor})
    colours.push_back(front | small);
  const MessageBoxColours& box = style.palette_message_box;
  for (uint32_t c : {box.background, box.frame, box.text}) colours.push_back(0xFF000000 | c);
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  return colours;
}

namespace {
double linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double relative_luminance(uint32_t rgb) {
  return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) +
         0.0722 * linear(rgb & 0xFF);
}

double contrast_ratio(uint32_t a, uint32_t b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ZiforaPlugin
