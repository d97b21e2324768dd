// The board's layout on screens of every size.
#include "screen/layout.h"

#include <gtest/gtest.h>

#include "screen/style.h"

#include <cstdlib>
#include <string>

namespace {

using ZiforaPlugin::CELLS;
using ZiforaPlugin::KEY_COLOURS;
using ZiforaPlugin::Layout;
using ZiforaPlugin::make_layout;
using ZiforaPlugin::Rect;
using ZiforaPlugin::ScreenGeometry;

// VDR's default OSD area: 8 % from the left and top, 87 % wide, 84 % high.
ScreenGeometry screen(int width, int height) {
  // Whole-number division cuts the fractions off: 720 x 576 gives x 57, y 46, a width of 626 and a
  // height of 483.
  return {width, height, {width * 8 / 100, height * 8 / 100, width * 87 / 100, height * 84 / 100}};
}

// Where column or row i begins within the board: a frame of 5, then 42 pixels of cell and 2 of gap
// for every step, and 3 more after every third cell. For i = 8 that is 5 + 352 + 6 = 363; the cell
// ends at 405, and the frame on the far side makes 410.
int classic_offset(int i) { return 5 + 44 * i + 3 * (i / 3); }

TEST(Layout, At720x576ItIsTheClassicGeometry) {
  const Layout l = make_layout(screen(720, 576), false);
  EXPECT_EQ(l.scale, 1.0);
  // Centred on the screen: (720 - 410) / 2 = 155 and (576 - 410) / 2 = 83.
  EXPECT_EQ(l.board, (Rect{155, 83, 410, 410}));
  for (int pos = 0; pos < CELLS; pos++)
    EXPECT_EQ(l.cells[pos],
              (Rect{155 + classic_offset(pos % 9), 83 + classic_offset(pos / 9), 42, 42}))
        << pos;
  // The cursor frame as it always was: x-5..x+41 by y-5..y, and so on.
  const Rect& c = l.cells[40];
  const auto bars = l.cursor_bars(40);
  // A bar is 6 thick, of which 5 lie outside the cell and 1 on its edge.
  EXPECT_EQ(bars[0], (Rect{c.x - 5, c.y - 5, 47, 6}));
  EXPECT_EQ(bars[1], (Rect{c.x - 5, c.y, 6, 47}));
  EXPECT_EQ(bars[2], (Rect{c.x, c.y + 41, 47, 6}));
  EXPECT_EQ(bars[3], (Rect{c.x + 41, c.y - 5, 6, 47}));
  for (int n = 1; n <= 9; n++)
    EXPECT_EQ(l.small_digit(40, n),
              (Rect{c.x + 14 * ((n - 1) % 3), c.y + 14 * ((n - 1) / 3), 14, 14}))
        << n;
  EXPECT_EQ(l.message, (Rect{165, 93, 390, 90}));
  EXPECT_TRUE(l.help.empty());
  EXPECT_TRUE(l.status.empty());
}

// The whole screen as the OSD area: the board and its lines fit at full scale.
TEST(Layout, At1920x1080EveryMeasureIsScaledBy1_875) {
  const Layout l = make_layout({1920, 1080, {0, 0, 1920, 1080}}, true);
  // The height decides: 1080 / 576 = 1.875, while 1920 / 720 would give 2.67.
  EXPECT_DOUBLE_EQ(l.scale, 1.875);
  EXPECT_EQ(l.cells[0].width, 79);                   // 42 * 1.875 = 78.75
  EXPECT_EQ(l.cells[1].x - l.cells[0].right(), 5);   // a gap of 2 * 1.875, rounded, plus one
  EXPECT_EQ(l.cells[3].x - l.cells[2].right(), 10);  // a region gap of 5 * 1.875
  // The rounded parts are nine cells of 79, six gaps of 4, two region gaps of 9 and a frame of 9
  // on both sides: 711 + 24 + 18 + 18 = 771.
  EXPECT_EQ(l.board.width, 771);                     // 410 * 1.875 = 768.75, from rounded parts
  EXPECT_EQ(l.frame_outside, 9);
  EXPECT_EQ(l.frame_inside, 2);
  EXPECT_EQ(l.help.height, 56);
  EXPECT_EQ(l.digits_row.height, 64);  // 34 * 1.875 = 63.75
}

// A screen to lay the board out on. Two of them cannot have it centred: one OSD area begins at x =
// 1200, right of the screen's middle at 960, and the other ends at row 345, only 57 below the
// middle at 288.
struct ScreenCase {
  const char* name;
  ScreenGeometry screen;
  bool centred;  // the board fits centred on the screen
};

// GoogleTest finds this through the namespace of ScreenCase and prints the name in its messages,
// where it would otherwise show the bytes of the object.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class LayoutOn : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LayoutOn, EverythingInsideTheOsdAreaWithVisibleGaps) {
  const ScreenCase& c = GetParam();
  for (bool extras : {false, true}) {
    SCOPED_TRACE(extras ? "with extras" : "without extras");
    const Layout l = make_layout(c.screen, extras);
    EXPECT_TRUE(c.screen.osd.contains(l.whole()));
    EXPECT_EQ(l.board.width, l.board.height);
    // Centred: the board across, the board with its lines from top to bottom.
    if (c.centred) {
      const Rect whole = l.whole();
      // The tolerance takes up halves cut to whole pixels and the rounding of the parts.
      EXPECT_LE(std::abs(l.board.x + l.board.width / 2 - c.screen.width / 2), 4);
      EXPECT_LE(std::abs(whole.y + whole.height / 2 - c.screen.height / 2), 4);
    }
    for (int pos = 0; pos < CELLS; pos++) {
      SCOPED_TRACE(pos);
      const Rect& cell = l.cells[pos];
      EXPECT_EQ(cell.width, l.cells[0].width);
      EXPECT_EQ(cell.height, cell.width);
      // The last column has no neighbour to its right; pos + 1 would be the first cell of the next
      // row.
      if (pos % 9 < 8) {
        // right() is the last pixel within the cell, so taking 1 off leaves the free pixels
        // between the two.
        const int gap = l.cells[pos + 1].x - cell.right() - 1;
        EXPECT_GE(gap, 1);
        // Columns 2 and 5 end a region, and the gap there must be wider than the ordinary one
        // between cells 0 and 1.
        if (pos % 3 == 2) {
          EXPECT_GT(gap, l.cells[1].x - l.cells[0].right() - 1);
        }
      }
      // Cells 72 to 80 are the last row, where pos + 9 would run past the end of the array.
      if (pos < 72) {
        EXPECT_GE(l.cells[pos + 9].y - cell.bottom() - 1, 1);
      }
      for (const Rect& bar : l.cursor_bars(pos)) EXPECT_TRUE(l.board.contains(bar));
      // The small digits tile the cell.
      int area = 0;
      for (int n = 1; n <= 9; n++) {
        EXPECT_TRUE(cell.contains(l.small_digit(pos, n)));
        area += l.small_digit(pos, n).width * l.small_digit(pos, n).height;
      }
      // The parts must add up even when the width is not a multiple of three: a cell of 79 has
      // 6241 pixels, which nine equal tiles cannot fill.
      EXPECT_EQ(area, cell.width * cell.height);
    }
    EXPECT_TRUE(l.board.contains(l.message));
    if (!extras) continue;
    EXPECT_GT(l.help.y, l.board.bottom());
    EXPECT_LT(l.status.bottom(), l.board.y);
    for (int k = 0; k < KEY_COLOURS; k++) {
      EXPECT_TRUE(l.help.contains(l.keys[k]));
      EXPECT_FALSE(l.keys[k].empty());
      if (k > 0) {
        // Beyond right() + 1, so at least one pixel stays free between two keys.
        EXPECT_GT(l.keys[k].x, l.keys[k - 1].right() + 1);
      }
    }
    EXPECT_TRUE(l.help.contains(l.ok_key));
    EXPECT_EQ(l.ok_key.x, l.keys[0].x);
    // The field for OK spans the first three keys and ends before the fourth.
    EXPECT_EQ(l.ok_key.right(), l.keys[2].right());
    EXPECT_LT(l.ok_key.right(), l.keys[3].x);
  }
}

// The numbers still to place: a row under the board, above the key help,
// apart from both and from the status line, each number under its column.
TEST_P(LayoutOn, TheDigitsLeftRowFitsUnderTheBoard) {
  const ScreenCase& c = GetParam();
  const Layout l = make_layout(c.screen, true);
  const Rect& row = l.digits_row;
  EXPECT_FALSE(row.empty());
  EXPECT_TRUE(c.screen.osd.contains(row));
  EXPECT_TRUE(l.whole().contains(row));
  EXPECT_GT(row.y, l.board.bottom());
  EXPECT_LT(row.bottom(), l.help.y);
  EXPECT_GT(row.y, l.status.bottom());
  for (int n = 1; n <= 9; n++) {
    SCOPED_TRACE(n);
    const Rect& tile = l.digit_tiles[n - 1];
    EXPECT_TRUE(row.contains(tile));
    // A tile takes its x and width from the column's cell. Dividing the row evenly by nine would
    // miss the wider region gaps.
    EXPECT_EQ(tile.x, l.cells[n - 1].x);
    EXPECT_EQ(tile.width, l.cells[n - 1].width);
    if (n > 1) {
      EXPECT_GT(tile.x, l.digit_tiles[n - 2].right());
    }
    const Rect digit = l.left_digit(n);
    const Rect count = l.left_count(n);
    EXPECT_TRUE(tile.contains(digit));
    EXPECT_TRUE(tile.contains(count));
    EXPECT_FALSE(count.empty());
    EXPECT_GT(count.x, digit.x);
  }
  // The numbers' text at least as tall as the key help's.
  const ZiforaPlugin::Style& style = ZiforaPlugin::MODERN_STYLE;
  // The text heights are percentages of their lines' heights. Comparing the products avoids a
  // division by 100, which would cut both sides.
  EXPECT_GE(row.height * style.digits_text_percent, l.help.height * style.line_text_percent);
}

// Classic: no status line, key help nor numbers left.
TEST(Layout, WithoutExtrasNoDigitsLeftRow) {
  const Layout l = make_layout(screen(720, 576), false);
  EXPECT_TRUE(l.digits_row.empty());
  EXPECT_TRUE(l.ok_key.empty());
  for (const Rect& tile : l.digit_tiles) EXPECT_TRUE(tile.empty());
}

// At 720 x 576 the modern board gives up a little of its size for the row.
TEST(Layout, At720x576TheModernDigitsLeftAreLegible) {
  const Layout l = make_layout(screen(720, 576), true);
  // The classic board is 410 wide on this screen, so the extra lines may cost it 30 pixels at
  // most.
  EXPECT_GE(l.board.width, 380);
  EXPECT_GE(l.digits_row.height, 30);
  EXPECT_GE(l.left_count(1).height, 14);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOn,
    ::testing::Values(ScreenCase{"Sd720x576", screen(720, 576), true},
                      ScreenCase{"Hd1280x720", screen(1280, 720), true},
                      ScreenCase{"FullHd1920x1080", screen(1920, 1080), true},
                      ScreenCase{"Uhd3840x2160", screen(3840, 2160), true},
                      ScreenCase{"Ntsc720x480", screen(720, 480), true},
                      ScreenCase{"Odd1023x767", screen(1023, 767), true},
                      ScreenCase{"Wide1366x768", screen(1366, 768), true},
                      ScreenCase{"OsdAreaOffCentre", {1920, 1080, {1200, 100, 700, 900}}, false},
                      ScreenCase{"LowOsdArea", {720, 576, {57, 46, 626, 300}}, false},
                      ScreenCase{"Tiny320x240", screen(320, 240), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, MovedShiftsEveryRectangle) {
  for (bool extras : {false, true}) {
    SCOPED_TRACE(extras ? "with extras" : "without extras");
    const Layout l = make_layout(screen(1920, 1080), extras);
    const Rect whole = l.whole();
    // Moves the top left corner of whole() to 0,0, so that coordinates on the screen become
    // coordinates within whole().
    const Layout m = l.moved(-whole.x, -whole.y);
    EXPECT_EQ(m.whole(), (Rect{0, 0, whole.width, whole.height}));
    EXPECT_EQ(m.board,
              (Rect{l.board.x - whole.x, l.board.y - whole.y, l.board.width, l.board.height}));
    for (int pos = 0; pos < CELLS; pos++) {
      EXPECT_EQ(m.cells[pos].x, l.cells[pos].x - whole.x);
      EXPECT_EQ(m.cells[pos].y, l.cells[pos].y - whole.y);
      // small_digit() and cursor_bars() are asked on the moved layout, so what they work out must
      // shift along with the stored rectangles.
      EXPECT_EQ(m.small_digit(pos, 9).x, l.small_digit(pos, 9).x - whole.x);
      EXPECT_EQ(m.cursor_bars(pos)[2].y, l.cursor_bars(pos)[2].y - whole.y);
    }
    EXPECT_EQ(m.message.x, l.message.x - whole.x);
    // A rectangle that was empty must still be empty after the shift.
    EXPECT_EQ(m.help.empty(), !extras);
    EXPECT_EQ(m.status.empty(), !extras);
    if (extras) {
      EXPECT_EQ(m.help.y, l.help.y - whole.y);
      // The status line is the topmost part, so it lands in row 0.
      EXPECT_EQ(m.status.y, 0);
      EXPECT_EQ(m.keys[3].x, l.keys[3].x - whole.x);
      EXPECT_EQ(m.ok_key.x, l.ok_key.x - whole.x);
      EXPECT_EQ(m.digits_row.y, l.digits_row.y - whole.y);
      EXPECT_EQ(m.digit_tiles[8].x, l.digit_tiles[8].x - whole.x);
      EXPECT_EQ(m.left_count(9).y, l.left_count(9).y - whole.y);
    }
  }
}

TEST(Layout, ASmallerOsdAreaShrinksTheBoard) {
  const Layout full = make_layout(screen(720, 576), true);
  // Position and width are those of screen(720, 576); only the height drops from 483 to 300, so
  // the height alone makes the board smaller.
  const Layout low = make_layout({720, 576, {57, 46, 626, 300}}, true);
  EXPECT_LT(low.board.width, full.board.width);
  EXPECT_LT(low.scale, 1.0);
}

}  // namespace
