// Where everything of the board goes on a screen of any size. Plain C++:
// no VDR header, so the unit tests reach it.
//
// The board is the 410 x 410 board of a 720 x 576 screen scaled by the
// screen height / 576 (less when the OSD area is smaller) and centred on the
// screen, with its lines from top to bottom, moved into the OSD area where
// it would stick out. Every measure is
// the 576-line one times the scale, rounded, with gaps at least one pixel.
#ifndef ZIFORA_LAYOUT_H
#define ZIFORA_LAYOUT_H

#include <array>

namespace ZiforaPlugin {

constexpr int CELLS = 81;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(const Rect& other) const;
  bool operator==(const Rect& other) const;
  bool operator!=(const Rect& other) const { return !(*this == other); }
};

// The smallest rectangle holding both; an empty one holds nothing.
Rect bounding(const Rect& a, const Rect& b);

// What VDR says about the screen: its size and the OSD area on it.
struct ScreenGeometry {
  int width = 720;
  int height = 576;
  Rect osd;
  bool operator==(const ScreenGeometry& other) const;
  bool operator!=(const ScreenGeometry& other) const { return !(*this == other); }
};

// The colour keys of the key help line, left to right.
enum KeyColour { KEY_RED, KEY_GREEN, KEY_YELLOW, KEY_BLUE, KEY_COLOURS };

struct Layout {
  double scale = 1;
  Rect board;                          // the background square behind the cells
  std::array<Rect, CELLS> cells;       // row by row from the top left
  int frame_outside = 0;               // the cursor frame reaches this far out of its cell
  int frame_inside = 0;                // and this far into it
  Rect message;                        // the message box
  Rect digits_row;                     // the numbers still to place, under the board
  std::array<Rect, 9> digit_tiles;     // one a number 1..9, each under its column of cells
  Rect help;                           // the key help line below them; empty without extras
  std::array<Rect, KEY_COLOURS> keys;  // its four labels
  Rect ok_key;                         // OK's label, where Red, Green and Yellow stand
  Rect status;                         // the status line above the board; empty without extras

  // The board with the lines around it: what the OSD must hold.
  Rect whole() const;
  // The cursor frame around a cell as four bars: top, left, bottom, right.
  std::array<Rect, 4> cursor_bars(int pos) const;
  // Where the small digit (1..9) of a cell goes, in a 3 x 3 grid.
  Rect small_digit(int pos, int digit) const;
  // In the tile of a number (1..9): the number, and its count left below on the right.
  Rect left_digit(int number) const;
  Rect left_count(int number) const;
  // The same layout with every rectangle moved by (dx, dy).
  Layout moved(int dx, int dy) const;
};

// The layout for this screen; extras are the key help and status lines
// and the numbers still to place. A largest_scale above 0 caps the scale
// (1: the 576-line measures); the board stays centred on the screen.
Layout make_layout(const ScreenGeometry& screen, bool extras, double largest_scale = 0);

}  // namespace ZiforaPlugin

#endif
