#include "vdr/painter.h"

#include <algorithm>
#include <array>
#include <string>

#include "vdr/bitmap.h"
#include "vdr/i18n.h"

namespace ZiforaPlugin {

namespace {

// VDR 2.6 keeps cOsd::GetBitmap protected; a member pointer taken through a
// derived class reaches it without touching the OSD object's type.
struct OsdBitmaps : cOsd {
  using cOsd::GetBitmap;
};

cBitmap* area_bitmap(cOsd* osd, int area) {
  cBitmap* (cOsd::*get_bitmap)(int) = &OsdBitmaps::GetBitmap;
  return (osd->*get_bitmap)(area);
}

tArea area_of(const Rect& r, int bpp) { return {r.x, r.y, r.right(), r.bottom(), bpp}; }

void fill(cOsd* osd, const Rect& r, tColor colour) {
  if (!r.empty()) osd->DrawRectangle(r.x, r.y, r.right(), r.bottom(), colour);
}

// Fills a palette area whole, also where its width was rounded up past the
// layout's rectangle. Filling a whole area starts its palette afresh, so the
// old palette is put back: the colour indexes stay as they were and the
// output sees no change.
void clear_area(cOsd* osd, int index, const Rect& r, tColor colour) {
  cBitmap* bitmap = area_bitmap(osd, index);
  if (!bitmap) {
    fill(osd, r, colour);
    return;
  }
  const cPalette palette(*bitmap);
  fill(osd, {bitmap->X0(), bitmap->Y0(), bitmap->Width(), bitmap->Height()}, colour);
  osd->SetPalette(palette, index);
}

// Returns the board's margin and the gaps between cells as full-length bands:
// ten across and ten down.
std::array<Rect, 20> gaps(const Layout& layout) {
  const Rect& b = layout.board;
  std::array<Rect, 20> bands;
  for (int i = 0; i <= 9; i++) {
    const int top = i == 0 ? b.y : layout.cells[9 * (i - 1)].bottom() + 1;
    const int bottom = i == 9 ? b.bottom() : layout.cells[9 * i].y - 1;
    bands[i] = {b.x, top, b.width, bottom - top + 1};
    const int left = i == 0 ? b.x : layout.cells[i - 1].right() + 1;
    const int right = i == 9 ? b.right() : layout.cells[i].x - 1;
    bands[10 + i] = {left, b.y, right - left + 1, b.height};
  }
  return bands;
}

// Draws a slash from the bottom left to the top right, one pixel per step,
// thicker on larger screens.
void slash(cOsd* osd, const Rect& r, tColor colour) {
  const int length = std::min(r.width, r.height) - 2;
  const int width = std::max(1, r.height / 14);
  for (int i = 0; i < length; i++)
    fill(osd, {r.x + 1 + i, r.bottom() - 1 - i - (width - 1), width, width}, colour);
}

// Draws a cell state's shapes over its cell, with strokes a fourteenth of the
// cell's height (a twentieth for the frames, which run past the small digits).
void draw_shapes(cOsd* osd, const Rect& c, unsigned shapes, tColor colour) {
  const int w = c.width, h = c.height;
  const int t = std::max(1, h / 14);
  const int thin = std::max(2, h / 21);
  if (shapes & SHAPE_UNDERLINE) fill(osd, {c.x + w / 4, c.y + h * 13 / 16, w / 2, t}, colour);
  if (shapes & SHAPE_DASHES)
    for (int k = 0; k < 3; k++)
      fill(osd, {c.x + w / 4 + k * w * 3 / 16, c.y + h * 13 / 16, std::max(1, w / 8), t}, colour);
  if (shapes & SHAPE_CORNER) {
    const int side = std::max(2, h / 4);
    for (int i = 0; i < side; i++)
      fill(osd, {c.right() - side + 1 + i, c.y + i, side - i, 1}, colour);
  }
  if (shapes & SHAPE_FRAME) {
    fill(osd, {c.x, c.y, w, thin}, colour);
    fill(osd, {c.x, c.bottom() - thin + 1, w, thin}, colour);
    fill(osd, {c.x, c.y, thin, h}, colour);
    fill(osd, {c.right() - thin + 1, c.y, thin, h}, colour);
  }
  if (shapes & SHAPE_BRACKETS) {
    const int leg = std::max(2, h / 3);
    for (int left : {c.x, c.right() - leg + 1})
      for (int top : {c.y, c.bottom() - thin + 1}) fill(osd, {left, top, leg, thin}, colour);
    for (int left : {c.x, c.right() - thin + 1})
      for (int top : {c.y, c.bottom() - leg + 1}) fill(osd, {left, top, thin, leg}, colour);
  }
  if (shapes & SHAPE_CROSS) {
    const int size = std::max(3, w / 3);
    const int x = c.x + (w - size) / 2, y = c.y + (h - size) / 2;
    for (int i = 0; i + t <= size; i++) {
      fill(osd, {x + i, y + i, t, t}, colour);
      fill(osd, {x + size - t - i, y + i, t, t}, colour);
    }
  }
  if (shapes & SHAPE_DOT) fill(osd, {c.x + t, c.y + t, 2 * t, 2 * t}, colour);
}

}  // namespace

Painter::Painter() {}

Painter::~Painter() { delete message_box; }

const cFont* Painter::font_at(SizedFont& font, int height) {
  if (!font.is(height)) texts.clear();
  return font.at(height);
}

int Painter::areas(const BoardPlan& plan, tArea* areas) {
  int count = 0;
  for (const BoardArea& a : plan.areas)
    if (count < MOST_AREAS) areas[count++] = area_of(a.rect, a.bpp);
  return count;
}

const cFont* Painter::digit_font(const Layout& layout, const Style& style) {
  if (!style.digit_height_percent) return fix_font();
  return font_at(cell_font, layout.cells[0].height * style.digit_height_percent / 100);
}

// Returns the font of the lines' text at the style's height, or smaller if a
// key's label (or OK's) would not fit. It is made again only when the height
// or the labels change.
const cFont* Painter::line_font(const Layout& layout, const Style& style, const char* const* labels,
                                const char* ok_label) {
  const int wanted = layout.help.height * style.line_text_percent / 100;
  std::string joined = std::string(ok_label) + '\n';
  for (int k = 0; k < KEY_COLOURS; k++) joined += std::string(labels[k]) + '\n';
  if (help_font.get() && wanted == help_font_wanted && joined == help_font_labels)
    return help_font.get();
  help_font_wanted = wanted;
  help_font_labels = joined;
  int height = wanted;
  const cFont* font = nullptr;
  for (int attempt = 0; attempt < 2; attempt++) {
    texts.clear();
    font = help_font.at(height);
    const int room = layout.keys[0].width - 2 * layout.frame_inside;
    const int ok_room = layout.ok_key.width - 2 * layout.frame_inside;
    // The widest label, with OK's scaled to the room of a key.
    int widest = font->Width(ok_label) * room / std::max(1, ok_room);
    for (int k = 0; k < KEY_COLOURS; k++) widest = std::max(widest, font->Width(labels[k]));
    if (widest <= room || height <= 1) break;
    height = std::max(1, height * room / widest);
  }
  return font;
}

// Returns the lines' font for the status line's text, or a smaller one if the
// text would not fit (a hint's text, or a long translation).
const cFont* Painter::status_font(const Layout& layout, const cFont* line, const char* text) {
  const int room = layout.status.width - 2 * layout.frame_inside;
  if (line->Width(text) <= room) return line;
  int height = help_font.height();
  const cFont* font = line;
  for (int attempt = 0; attempt < 2 && font->Width(text) > room && height > 1; attempt++) {
    height = std::max(1, height * room / font->Width(text));
    font = font_at(fitting_font, height);
  }
  return font;
}

// The fonts of the small digits are taller than their place (their line is
// centred on it, and a digit's ink is about 0.73 of the font's height): notes
// and possible numbers at 110 %, a hint's struck-out digits at 135 %.
const cFont* Painter::small_font(const Layout& layout) {
  return font_at(small_digit_font, std::max(1, layout.small_digit(0, 1).height * 11 / 10));
}

const cFont* Painter::removed_font(const Layout& layout) {
  return font_at(removed_digit_font, std::max(1, layout.small_digit(0, 1).height * 135 / 100));
}

// Draws the notes, or the possible numbers in a colour of their own, with the
// highlighted number's digit in the highlight colour. A hint's digits take the
// cell's digit colour. A digit the hint removes is drawn in its own colour and
// crossed out by a slash from the bottom left to the top right of its place:
// a line one pixel wide at 720 x 576 that crosses every digit's strokes at a
// slant, so that the digit stays legible (a bar across the middle would merge
// with the bars of 4, 7 and 8) and the removal shows without the colour.
void Painter::draw_small_digits(cOsd* osd, const Layout& layout, const Style& style,
                                const BoardState& state, int pos, CellState cell_state,
                                tColor front, tColor background) {
  const cFont* font = small_font(layout);
  const cFont* struck = removed_font(layout);
  const unsigned mask = state.small_digits[pos];
  const bool hinted = state.hinted[pos];
  const uint32_t plain = hinted                       ? style.digit[cell_state]
                         : state.possible_digits[pos] ? style.possible_digit
                                                      : style.note_digit;
  for (int n = 1; n <= 9; n++) {
    if (!(mask & (1u << n))) continue;
    const Rect r = layout.small_digit(pos, n);
    const char text[2] = {char('0' + n), 0};
    const bool removed = state.removed_digits[pos] & (1u << n);
    const uint32_t colour = removed                                 ? style.removed_digit
                            : !hinted && note_highlighted(state, n) ? style.highlight_digit
                                                                    : plain;
    texts.draw(osd, r, text, front | colour, background, removed ? struck : font, taCenter);
  }
  // The slashes come after every digit, since a taller digit's line may reach
  // a neighbour's place.
  for (int n = 1; n <= 9; n++)
    if (mask & state.removed_digits[pos] & (1u << n))
      slash(osd, layout.small_digit(pos, n), front | style.removed_digit);
}

// On palette areas (4 bpp, 16 colours each; VDR draws their text without
// anti-aliasing) the budget is, per area at one transparency:
// - the board: what palette_colours lists, at most 16 (the classic look 15,
//   the modern 16: the cells, the pattern, the small digits, the cursor and
//   the message box in the board's own white and amber, and black);
// - the key help: transparent, the line's background and text, the four
//   keys and their two text colours (8);
// - the status line: transparent, its background and text (3);
// - the numbers still to place: transparent, the tile, the number, its
//   count, a number that is done (5).
// Where an area's width was rounded up, its last column takes the colour
// the area is cleared with, which is in its budget already.
bool Painter::paint(cOsd* osd, const Layout& layout, const Style& style, const BoardState& state) {
  // A dummy OSD, or one whose areas were refused, has no area to draw into.
  if (!osd || (!osd->IsTrueColor() && !area_bitmap(osd, 0))) return false;
  const bool true_colour = osd->IsTrueColor();
  const tColor alpha = tColor((100 - state.transparency) * 255 / 100) << 24;
  const tColor front = style.opaque_digits ? 0xFF000000 : alpha;

  if (true_colour) {
    // Clear only what the cells do not cover: the strips above and below the
    // board, and the board's margin and gaps.
    const Rect whole = layout.whole();
    const Rect& b = layout.board;
    fill(osd, {whole.x, whole.y, whole.width, b.y - whole.y}, clrTransparent);
    fill(osd, {whole.x, b.bottom() + 1, whole.width, whole.bottom() - b.bottom()}, clrTransparent);
    for (const Rect& gap : gaps(layout)) fill(osd, gap, alpha | style.background);
  } else {
    clear_area(osd, 0, layout.board, alpha | style.background);
  }

  const cFont* font = digit_font(layout, style);
  for (unsigned p = 0; p <= Zifora::Pos::last(); ++p) {
    const Zifora::Pos pos(p);
    const Rect& c = layout.cells[p];
    const CellState cell_state_now = cell_state(state, pos);
    const tColor cell = alpha | style.cell[cell_state_now];
    const unsigned number = state.cells[p].number;
    const bool digit = number >= 1 && number <= 9;
    // DrawText fills the cell with its background itself.
    if (!digit || cell == clrTransparent) fill(osd, c, cell);
    unsigned shapes = style.shape[cell_state_now];
    if (digit) {
      const char text[2] = {char('0' + number), 0};
      texts.draw(osd, c, text, front | style.digit[cell_state_now], cell, font, taCenter);
    } else if (state.small_digits[p]) {
      // Small digits (notes, or the possible numbers as digits) win over the pattern.
      draw_small_digits(osd, layout, style, state, p, cell_state_now, front, cell);
    } else if (state.show_possibles_pattern || state.possible_digits[p]) {
      if (!state.cells[p].possible) shapes |= style.no_possible_shape;
      for (unsigned n = 1; n <= 9 && state.show_possibles_pattern; ++n) {
        if (!(state.cells[p].possible & (1u << n))) continue;
        fill(osd, layout.small_digit(p, n), alpha | (n % 2 ? style.odd_square : style.even_square));
      }
    }
    draw_shapes(osd, c, shapes, front | style.digit[cell_state_now]);
  }

  const uint32_t cursor = state.notes_mode ? style.notes_cursor : style.cursor;
  for (const Rect& bar : layout.cursor_bars(state.cursor)) fill(osd, bar, front | cursor);

  if (!state.message.empty()) {
    // The box is as high as its lines need, reaching down to the board's inset at most.
    Rect m = layout.message;
    const int most = layout.board.bottom() + 1 - (m.y - layout.board.y) - m.y;
    m.height =
        std::max(m.height, std::min(most, Bitmap::height_for(state.message.c_str(), m.width)));
    if (message_box && (message_box->Width() != m.width || message_box->Height() != m.height)) {
      delete message_box;
      message_box = nullptr;
    }
    if (!message_box) message_box = new Bitmap(m.width, m.height);
    message_box->text(state.message.c_str(), true,
                      true_colour ? style.message_box : style.palette_message_box);
    osd->DrawBitmap(m.x, m.y, *message_box, 0, 0, false, false);
  }
  if (style.extras) draw_lines(osd, layout, style, state);
  osd->Flush();
  return true;
}

void Painter::draw_lines(cOsd* osd, const Layout& layout, const Style& style,
                         const BoardState& state) {
  const char* labels[KEY_COLOURS];
  for (int k = 0; k < KEY_COLOURS; k++) labels[k] = state.key_labels[k].c_str();
  const cFont* font = line_font(layout, style, labels, state.ok_label.c_str());
  clear_area(osd, 1, layout.help, clrTransparent);
  const tColor background = 0xFF000000 | style.status_background;
  const tColor text = 0xFF000000 | style.status_text;
  if (!state.ok_label.empty()) {
    const Rect& r = layout.ok_key;
    texts.draw(osd, r, state.ok_label.c_str(), text, background, font, taCenter);
  }
  // A key without a label does nothing at the moment, so it is not shown.
  for (int k = 0; k < KEY_COLOURS; k++) {
    if (state.key_labels[k].empty()) continue;
    const Rect& r = layout.keys[k];
    const tColor key = 0xFF000000 | style.key[k];
    texts.draw(osd, r, labels[k], 0xFF000000 | style.key_text[k], key, font, taCenter);
  }
  const Rect& s = layout.status;
  clear_area(osd, 2, s, clrTransparent);
  if (!state.status.empty())
    texts.draw(osd, s, state.status.c_str(), text, background,
               status_font(layout, font, state.status.c_str()), taCenter);
  draw_digits_left(osd, layout, style, state.digits_left);
}

// Makes the fonts of the numbers still to place, at the style's heights for a tile.
void Painter::digits_fonts(const Layout& layout, const Style& style) {
  const int height = layout.digits_row.height;
  font_at(digits_font, std::max(1, height * style.digits_text_percent / 100));
  font_at(count_font, std::max(1, height * style.digits_count_percent / 100));
}

// Draws each number on its tile with its count; a number that is done is
// dimmed and has no count.
void Painter::draw_digits_left(cOsd* osd, const Layout& layout, const Style& style,
                               const DigitsLeft& digits) {
  clear_area(osd, 3, layout.digits_row, clrTransparent);
  digits_fonts(layout, style);
  const tColor tile = 0xFF000000 | style.digits_tile;
  for (int n = 1; n <= 9; n++) {
    fill(osd, layout.digit_tiles[n - 1], tile);
    const Rect d = layout.left_digit(n);
    const char number[2] = {char('0' + n), 0};
    const uint32_t colour = digits.done[n] ? style.digits_done : style.digits_text;
    texts.draw(osd, d, number, 0xFF000000 | colour, tile, digits_font.get(), taCenter);
    if (digits.done[n]) continue;
    const Rect c = layout.left_count(n);
    const std::string count = std::to_string(digits.left[n]);
    texts.draw(osd, c, count.c_str(), 0xFF000000 | style.digits_count, tile, count_font.get(),
               taLeft | taBottom);
  }
}

}  // namespace ZiforaPlugin
