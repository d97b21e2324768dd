// Where each part of the board goes on a screen of any size. Plain C++: no
// VDR header, so the unit tests reach it.
//
// The board is the 410 x 410 board of a 720 x 576 screen, scaled by the screen
// height / 576 (less if the OSD area is smaller) and centred on the screen,
// with its lines from top to bottom. Where it would stick out of the OSD area,
// it is moved into it. Every measure is the 576-line measure times the scale,
// rounded, and every gap is at least one pixel.
#ifndef ZIFORA_LAYOUT_H
#define ZIFORA_LAYOUT_H

#include <array>

namespace ZiforaPlugin {

constexpr int CELLS = 81;

/// A rectangle in pixels; x and y are its top left corner.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width - 1; }    ///< The last column inside.
  int bottom() const { return y + height - 1; }  ///< The last row inside.
  bool empty() const { return width <= 0 || height <= 0; }
  /// Returns true if other lies wholly inside this rectangle.
  bool contains(const Rect& other) const;
  bool operator==(const Rect& other) const;
  bool operator!=(const Rect& other) const { return !(*this == other); }
};

/// Returns the smallest rectangle holding both a and b; an empty rectangle adds nothing.
Rect bounding(const Rect& a, const Rect& b);

/// What VDR says about the screen: its size and the OSD area on it.
struct ScreenGeometry {
  int width = 720;
  int height = 576;
  Rect osd;
  bool operator==(const ScreenGeometry& other) const;
  bool operator!=(const ScreenGeometry& other) const { return !(*this == other); }
};

/// The colour keys of the key help line, from left to right.
enum KeyColour { KEY_RED, KEY_GREEN, KEY_YELLOW, KEY_BLUE, KEY_COLOURS };

/// Where each part of the board goes, in pixels.
struct Layout {
  double scale = 1;               ///< The measures relative to a 576-line screen.
  Rect board;                     ///< The background square behind the cells.
  std::array<Rect, CELLS> cells;  ///< Row by row from the top left.
  int frame_outside = 0;          ///< How far the cursor frame reaches out of its cell.
  int frame_inside = 0;           ///< How far the cursor frame reaches into its cell.
  Rect message;                   ///< The message box.
  Rect digits_row;                ///< The numbers still to place, under the board.
  /// One tile per number 1..9 (index 0 is number 1), each under its column of cells.
  std::array<Rect, 9> digit_tiles;
  Rect help;                           ///< The key help line below the board; empty without extras.
  std::array<Rect, KEY_COLOURS> keys;  ///< The key help line's four labels.
  Rect ok_key;  ///< OK's label, in place of the labels of Red, Green and Yellow.
  Rect status;  ///< The status line above the board; empty without extras.

  /// Returns the board with the lines around it: what the OSD must hold.
  Rect whole() const;
  /// Returns the cursor frame around the cell at pos as four bars: top, left,
  /// bottom, right.
  std::array<Rect, 4> cursor_bars(int pos) const;
  /// Returns where the small digit (1..9) of the cell at pos goes, in a 3 x 3 grid.
  Rect small_digit(int pos, int digit) const;
  /// Returns where the number (1..9) goes in its tile.
  Rect left_digit(int number) const;
  /// Returns where the count still to place of number (1..9) goes: in its tile,
  /// below on the right.
  Rect left_count(int number) const;
  /// Returns the same layout with every rectangle moved by (dx, dy).
  Layout moved(int dx, int dy) const;
};

/// Returns the layout for this screen. If extras is true, the layout has the
/// key help line, the status line and the numbers still to place. If
/// largest_scale is above 0, it caps the scale (1 gives the 576-line measures);
/// the board stays centred on the screen.
Layout make_layout(const ScreenGeometry& screen, bool extras, double largest_scale = 0);

}  // namespace ZiforaPlugin

#endif
