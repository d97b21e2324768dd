/*
 * Computes every rectangle of the board in whole pixels. make_layout derives a scale from the
 * screen height, lowers it until the rounded measures fit the OSD area, and then places the cells,
 * the message box and, with extras, the lines around the board. The Layout methods derive finer
 * rectangles from the stored ones, so they need a finished layout. Right and bottom edges are
 * inclusive throughout, hence the many additions and subtractions of 1.
 */
#include "screen/layout.h"

#include <algorithm>
#include <cmath>

namespace ZiforaPlugin {

namespace {

// The board's measures on a 576-line screen.
constexpr int BASE_HEIGHT = 576;
constexpr double CELL = 42;
constexpr double GAP = 2;         // between cells
constexpr double REGION_GAP = 5;  // between the 3 x 3 regions
constexpr double MARGIN = 5;      // around the cells; the cursor frame reaches into it
constexpr double MESSAGE_INSET = 10;
constexpr double MESSAGE_HEIGHT = 90;
constexpr double LINE = 30;  // the key help and status lines
constexpr double LINE_GAP = 4;
constexpr double DIGITS_ROW = 34;  // the numbers still to place
constexpr double KEY_GAP = 4;
// The key help and status lines are wider than the board, by this factor,
// as far as the OSD area allows: room for their text at a legible height.
constexpr double LINE_WIDTH = 1.5;
constexpr double SMALLEST_SCALE = 0.2;

int scaled(double measure, double scale, int least) {
  return std::max(least, int(std::lround(measure * scale)));
}

struct Measures {
  int cell, gap, region_gap, margin, inside, line, line_gap, digits;
  // Nine cells leave eight gaps between them: six inside the regions and two wider ones between
  // regions.
  int side() const { return 2 * margin + 9 * cell + 6 * gap + 2 * region_gap; }
  int line_block() const { return line ? line + line_gap : 0; }
  int digits_block() const { return digits ? digits + line_gap : 0; }
  // The status line is above the board; the numbers still to place and the key
  // help line are below it.
  int height() const { return side() + 2 * line_block() + digits_block(); }
};

Measures measures(double scale, bool extras) {
  Measures m;
  m.cell = scaled(CELL, scale, 3);
  m.gap = scaled(GAP, scale, 1);
  // Rounding could make both gaps equal on a small board, so the region gap stays at least one
  // pixel wider. At scale 0.2 both round to at most 1, and the region gap becomes 2.
  m.region_gap = std::max(m.gap + 1, scaled(REGION_GAP, scale, 1));
  m.margin = std::min(m.region_gap, scaled(MARGIN, scale, 1));
  m.inside = scaled(1, scale, 1);
  m.line = extras ? scaled(LINE, scale, 1) : 0;
  m.line_gap = extras ? scaled(LINE_GAP, scale, 1) : 0;
  m.digits = extras ? scaled(DIGITS_ROW, scale, 1) : 0;
  return m;
}

bool fits(const Measures& m, const Rect& osd) {
  return m.side() <= osd.width && m.height() <= osd.height;
}

// Returns the start within [low, high - size + 1] that is nearest to wanted.
int clamp_start(int wanted, int size, int low, int high) {
  // The high end is corrected first and the low end last, so a size larger than the range starts
  // at low and runs over the high end. Size 410 wanted at 200 within 0..575 moves to 166.
  if (wanted + size - 1 > high) wanted = high - size + 1;
  return std::max(wanted, low);
}

}  // namespace

bool Rect::contains(const Rect& other) const {
  return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
}

bool Rect::operator==(const Rect& other) const {
  return x == other.x && y == other.y && width == other.width && height == other.height;
}

Rect bounding(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.right(), b.right()) - x + 1, std::max(a.bottom(), b.bottom()) - y + 1};
}

bool ScreenGeometry::operator==(const ScreenGeometry& other) const {
  return width == other.width && height == other.height && osd == other.osd;
}

// The digits row needs no mention, since it lies between the board and the help line. Without
// extras, bounding passes over the empty lines and the board alone remains.
Rect Layout::whole() const { return bounding(bounding(board, help), status); }

std::array<Rect, 4> Layout::cursor_bars(int pos) const {
  const Rect& c = cells[pos];
  const int o = frame_outside;
  const int i = frame_inside;
  // The bars run round the cell like a pinwheel: top, left, bottom, right. Each one covers a
  // single outer corner, so the frame closes without any bar spanning the full outer width. At
  // scale 1, with 5 pixels outside and 1 inside, the top bar of a 42-pixel cell is 47 wide and 6
  // high.
  return {{{c.x - o, c.y - o, c.width + o, o + i},
           {c.x - o, c.y, o + i, c.height + o},
           {c.x, c.bottom() - i + 1, c.width + o, o + i},
           {c.right() - i + 1, c.y - o, o + i, c.height + o}}};
}

Rect Layout::small_digit(int pos, int digit) const {
  const Rect& c = cells[pos];
  const int col = (digit - 1) % 3;
  const int row = (digit - 1) / 3;
  const int x = c.x + c.width * col / 3;
  const int y = c.y + c.height * row / 3;
  // Sizes are differences between rounded edges, so the nine parts fill the cell without holes or
  // overlap. A 79-pixel width splits at 26 and 52 into 26, 26 and 27.
  return {x, y, c.x + c.width * (col + 1) / 3 - x, c.y + c.height * (row + 1) / 3 - y};
}

Rect Layout::left_digit(int number) const {
  const Rect& t = digit_tiles[number - 1];
  return {t.x, t.y, t.width * 5 / 8, t.height};
}

// Takes the columns that left_digit leaves free and starts lower down. In a 42 x 34 tile the digit
// is 26 wide, and the count gets 16 x 21 pixels.
Rect Layout::left_count(int number) const {
  const Rect& t = digit_tiles[number - 1];
  const int x = t.x + t.width * 5 / 8;
  const int y = t.y + t.height * 2 / 5;
  return {x, y, t.right() + 1 - x, t.bottom() + 1 - y};
}

Layout Layout::moved(int dx, int dy) const {
  Layout out = *this;
  // Empty rectangles stay as they are. A rectangle added to Layout must also be moved below, or it
  // keeps its old coordinates.
  auto move = [dx, dy](Rect& r) {
    if (r.empty()) return;
    r.x += dx;
    r.y += dy;
  };
  move(out.board);
  for (Rect& cell : out.cells) move(cell);
  move(out.message);
  move(out.digits_row);
  for (Rect& tile : out.digit_tiles) move(tile);
  move(out.help);
  for (Rect& key : out.keys) move(key);
  move(out.ok_key);
  move(out.status);
  return out;
}

Layout make_layout(const ScreenGeometry& screen, bool extras, double largest_scale) {
  const Rect osd = screen.osd.empty() ? Rect{0, 0, screen.width, screen.height} : screen.osd;
  double scale = double(screen.height) / BASE_HEIGHT;
  if (largest_scale > 0) scale = std::min(scale, std::max(SMALLEST_SCALE, largest_scale));
  Measures m = measures(scale, extras);
  // The rounded measures are tested again after each step, because they do not shrink evenly with
  // the scale. The loop ends at the smallest scale even if the board still does not fit.
  while (!fits(m, osd) && scale > SMALLEST_SCALE) {
    scale = std::max(SMALLEST_SCALE, scale - 0.005);
    m = measures(scale, extras);
  }

  Layout layout;
  layout.scale = scale;
  const int side = m.side();
  const int block = m.line_block();
  const int x = clamp_start((screen.width - side) / 2, side, osd.x, osd.right());
  // The whole stack is centred, then the status line's block is added to reach the board's top. On
  // a 576-line screen with extras, the stack is 516 high and starts at 30, so the board starts at
  // 64.
  const int y =
      clamp_start((screen.height - m.height()) / 2, m.height(), osd.y, osd.bottom()) + block;
  layout.board = {x, y, side, side};

  int offset[9];
  // The wider gap follows columns 2, 5 and 8. At scale 1 the offsets begin 5, 49, 93, 140; the gap
  // added after the last cell is not used.
  for (int i = 0, at = m.margin; i < 9; i++) {
    offset[i] = at;
    at += m.cell + (i % 3 == 2 ? m.region_gap : m.gap);
  }
  for (int pos = 0; pos < CELLS; pos++)
    layout.cells[pos] = {x + offset[pos % 9], y + offset[pos / 9], m.cell, m.cell};
  // The margin is also the cursor frame's outer reach, so the frame of an edge cell ends exactly
  // at the board's edge.
  layout.frame_outside = m.margin;
  layout.frame_inside = m.inside;

  const int inset = scaled(MESSAGE_INSET, scale, 1);
  layout.message = {x + inset, y + inset, side - 2 * inset, scaled(MESSAGE_HEIGHT, scale, 1)};

  if (extras) {
    layout.digits_row = {x, y + side + m.line_gap, side, m.digits};
    for (int n = 0; n < 9; n++)
      layout.digit_tiles[n] = {layout.cells[n].x, layout.digits_row.y, m.cell, m.digits};
    // The lines are never narrower than the board, even where the OSD limits them. A side of 410
    // asks for 615 pixels.
    const int width = std::max(side, std::min(osd.width, int(std::lround(side * LINE_WIDTH))));
    const int lx = clamp_start(x + (side - width) / 2, width, osd.x, osd.right());
    layout.help = {lx, layout.digits_row.bottom() + 1 + m.line_gap, width, m.line};
    layout.status = {lx, y - block, width, m.line};
    const int gap = scaled(KEY_GAP, scale, 1);
    for (int k = 0; k < KEY_COLOURS; k++) {
      // One extra gap is added to the width before dividing, so the gap after the last key falls
      // outside and that key ends flush with the line. Computing both edges by the same formula
      // spreads the rounding over the keys.
      const int left = lx + k * (width + gap) / KEY_COLOURS;
      const int next = lx + (k + 1) * (width + gap) / KEY_COLOURS;
      layout.keys[k] = {left, layout.help.y, next - left - gap, m.line};
    }
    layout.ok_key = bounding(layout.keys[KEY_RED], layout.keys[KEY_YELLOW]);
  }
  return layout;
}

}  // namespace ZiforaPlugin
