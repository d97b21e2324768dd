// The board on screens of other sizes: scaled, centred, inside VDR's OSD
// area, and laid out again when VDR reports a new OSD size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board_view.h"
#include "layout.h"
#include "style.h"

namespace ZiforaPlugin::E2E {
namespace {

bool skip() { return !VdrInstance::zifora_available(); }

struct Box {
  int x, y, width, height;
  int right() const { return x + width - 1; }
  int bottom() const { return y + height - 1; }
};

// VDR's default OSD area on a screen: 8 % from the left and top, 87 % wide,
// 84 % high (VDR rounds; one pixel of slack).
bool inside_osd_area(const Box& box, int screen_width, int screen_height) {
  return box.x >= screen_width * 8 / 100 - 1 && box.y >= screen_height * 8 / 100 - 1 &&
         box.right() <= screen_width * 95 / 100 + 1 && box.bottom() <= screen_height * 92 / 100 + 1;
}

// The board's OSD: the one with 4-bit areas (VDR's menus are true colour).
bool four_bit_board(const OsdView& o) { return !o.true_color && !o.areas.empty(); }

Box area_box(const OsdView& o, size_t index = 0) {
  const AreaView& a = o.areas.at(index);
  return {o.left + a.x, o.top + a.y, a.width, a.height};
}

VdrOptions on_screen(const std::string& size) {
  VdrOptions options;
  options.display_args = {"--size=" + size};
  return options;
}

struct ClassicCase {
  const char* name;
  const char* size;
  int width, height;
  int side;  // 410 scaled by height / 576, from rounded cells and gaps
};

void PrintTo(const ClassicCase& c, std::ostream* os) { *os << c.name; }

class ClassicScaled : public ::testing::TestWithParam<ClassicCase> {};

TEST_P(ClassicScaled, CentredInsideTheOsdArea) {
  if (skip()) GTEST_SKIP();
  const ClassicCase& c = GetParam();
  VdrInstance vdr(on_screen(c.size));
  ASSERT_TRUE(vdr.running());
  vdr.command("PLUG zifora MAIN");
  OsdView board = vdr.wait_osd(four_bit_board, "the board");
  ASSERT_EQ(board.areas.size(), 1u);
  const Box box = area_box(board);
  EXPECT_EQ(board.areas[0].bpp, 4);
  EXPECT_EQ(box.width, c.side);
  EXPECT_EQ(box.height, c.side);
  EXPECT_LE(std::abs(box.x + box.width / 2 - c.width / 2), 4);
  EXPECT_LE(std::abs(box.y + box.height / 2 - c.height / 2), 4);
  EXPECT_TRUE(inside_osd_area(box, c.width, c.height));
  // The classic colours: the background in the margin, the cursor on the centre cell.
  Screenshot shot = grab(vdr);
  EXPECT_EQ(shot.width, c.width);
  EXPECT_EQ(shot.at(box.x + 1, box.y + 1), HALF | Rgb::BACKGROUND);
  EXPECT_EQ(shot.at(box.x + box.width / 2, box.y + box.height / 2 - c.side / 9 / 2),
            HALF | Rgb::CURSOR);
  vdr.snapshot("board");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicScaled,
                         ::testing::Values(ClassicCase{"Hd1280x720", "1280x720", 1280, 720, 519},
                                           ClassicCase{"FullHd1920x1080", "1920x1080", 1920, 1080,
                                                       771}),
                         [](const auto& info) { return std::string(info.param.name); });

// VDR takes a new screen size within a second and tells the plugin, which
// lays the open board out again.
TEST(Resize, TheOpenBoardFollowsTheOsdSize) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  vdr.command("PLUG zifora MAIN");
  OsdView board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                   "the board at 720x576");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 1920x1080").code, 900);
  board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 771; },
                   "the board at 1920x1080");
  EXPECT_LE(std::abs(area_box(board).x + 771 / 2 - 960), 4);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 720x576").code, 900);
  board =
      vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                   "the board at 720x576 again");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  EXPECT_EQ(area_box(board).y, BOARD_TOP);
  // Still the game: keys work on it.
  Screenshot before = grab(vdr);
  vdr.keys({"Right"});
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 41; }, "the cursor moved");
  EXPECT_EQ(cursor_pos(before), 40);
}

// The modern look: drawn where the layout puts it, readable on a TV.
struct ModernCase {
  const char* name;
  int width, height;
  bool true_colour;
};

void PrintTo(const ModernCase& c, std::ostream* os) { *os << c.name; }

class ModernBoard : public ::testing::TestWithParam<ModernCase> {};

constexpr uint32_t OPAQUE = 0xFF000000;

TEST_P(ModernBoard, CentredReadableWithTheKeyHelp) {
  if (skip()) GTEST_SKIP();
  const ModernCase& c = GetParam();
  const Style& style = MODERN_STYLE;
  VdrOptions options;
  options.setup = {"zifora.Look = 1"};
  options.display_args = {"--size=" + std::to_string(c.width) + "x" + std::to_string(c.height),
                          std::string("--truecolor=") + (c.true_colour ? "on" : "off")};
  VdrInstance vdr(options);
  ASSERT_TRUE(vdr.running());
  vdr.command("PLUG zifora MAIN");
  const OsdView osd = vdr.wait_osd(
      [&](const OsdView& o) {
        return o.true_color == c.true_colour && o.areas.size() == (c.true_colour ? 1u : 3u);
      },
      "the board");
  const Layout l = make_layout(
      {c.width,
       c.height,
       {c.width * 8 / 100, c.height * 8 / 100, c.width * 87 / 100, c.height * 84 / 100}},
      true);
  const Box whole = area_box(osd, 0);
  if (c.true_colour) {
    EXPECT_EQ(osd.areas[0].bpp, 32);
    EXPECT_EQ(whole.x, l.whole().x);
    EXPECT_EQ(whole.y, l.whole().y);
    EXPECT_EQ(whole.width, l.whole().width);
    EXPECT_EQ(whole.height, l.whole().height);
  } else {
    const Rect expected[] = {l.board, l.help, l.status};
    for (size_t a = 0; a < 3; a++) {
      SCOPED_TRACE(a);
      const Box box = area_box(osd, a);
      EXPECT_EQ(osd.areas[a].bpp, 4);
      EXPECT_EQ(box.x, expected[a].x);
      EXPECT_EQ(box.y, expected[a].y);
      EXPECT_EQ(box.width, expected[a].width);
      EXPECT_EQ(box.height, expected[a].height);
    }
  }
  // Centred, large, and with its key help inside VDR's OSD area.
  const Box board{l.board.x, l.board.y, l.board.width, l.board.height};
  EXPECT_LE(std::abs(board.x + board.width / 2 - c.width / 2), 4);
  EXPECT_LE(std::abs(board.y + board.height / 2 - c.height / 2), 4);
  EXPECT_GE(board.height, 0.6 * c.height);
  EXPECT_LE(board.height, 0.8 * c.height);
  EXPECT_TRUE(inside_osd_area(whole, c.width, c.height));
  EXPECT_GT(l.help.y, board.bottom());
  EXPECT_TRUE(
      inside_osd_area({l.help.x, l.help.y, l.help.width, l.help.height}, c.width, c.height));

  const Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(l.keys[3].x + 2, l.keys[3].y + 2) != 0; },
      "the key help");
  ASSERT_EQ(shot.width, c.width);
  // Cells and gaps take the transparency; digits and the cursor are opaque.
  EXPECT_EQ(shot.at(board.x + 1, board.y + 1), HALF | style.background);
  const Rect& centre = l.cells[40];
  EXPECT_EQ(shot.at(centre.x + centre.width / 2, centre.y - 1), OPAQUE | style.cursor);
  EXPECT_EQ(shot.at(centre.x - 1, centre.y + centre.height / 2), OPAQUE | style.cursor);
  int givens = 0;
  for (int pos = 0; pos < 81; pos++) {
    const Rect& cell = l.cells[pos];
    if (pos == 40 || shot.at(cell.x + 2, cell.y + 2) != (HALF | style.cell[CELL_GIVEN])) continue;
    givens++;
    int top = -1, bottom = -1;
    for (int y = cell.y; y <= cell.bottom(); y++)
      for (int x = cell.x; x <= cell.right(); x++)
        if (shot.at(x, y) == (OPAQUE | style.digit[CELL_GIVEN])) {
          if (top < 0) top = y;
          bottom = y;
        }
    ASSERT_GE(top, 0) << "no opaque digit in given cell " << pos;
    EXPECT_GE(bottom - top + 1, 0.4 * cell.height) << "digit of cell " << pos;
  }
  EXPECT_GT(givens, 0);
  // The four colour keys, each a label in its colour with its text on it.
  for (int k = 0; k < KEY_COLOURS; k++) {
    SCOPED_TRACE(k);
    const Rect& key = l.keys[k];
    EXPECT_TRUE(l.help.contains(key));
    EXPECT_EQ(shot.at(key.x + 1, key.y + 1), OPAQUE | style.key[k]);
    int text = 0;
    for (int x = key.x; x <= key.right(); x++)
      text += shot.at(x, key.y + key.height / 2) == (OPAQUE | style.key_text[k]);
    EXPECT_GT(text, 0) << "no text on the label";
  }
  vdr.snapshot("board");
}

INSTANTIATE_TEST_SUITE_P(Looks, ModernBoard,
                         ::testing::Values(ModernCase{"Sd720x576TrueColour", 720, 576, true},
                                           ModernCase{"Sd720x576FourBit", 720, 576, false},
                                           ModernCase{"FullHd1920x1080TrueColour", 1920, 1080,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Solving on the modern board: the message box in true colour, then OK.
TEST(ModernSolving, MessageBoxShowsAndOkStartsANewPuzzle) {
  if (skip()) GTEST_SKIP();
  Grid givens = solution_grid();
  givens[40] = 0;
  VdrOptions options;
  options.setup = {"zifora.Look = 1"};
  options.display_args = {"--size=1920x1080"};
  options.plugin_files = {{"zifora-list", list_file({numbers_text(givens)})}};
  VdrInstance vdr(options);
  ASSERT_TRUE(vdr.running());
  const Layout l = make_layout({1920, 1080, {153, 86, 1670, 907}}, true);
  const Rect& m = l.message;
  vdr.command("PLUG zifora MAIN");
  vdr.wait_osd([](const OsdView& o) { return o.true_color && o.areas.size() == 1; }, "the board");
  vdr.keys({"Blue"});
  vdr.wait_menu([](const MenuView& menu) { return menu.has_item("Load a puzzle"); },
                "the command menu");
  vdr.choose("Load a puzzle");
  vdr.wait_menu(
      [](const MenuView& menu) { return menu.title.find("Zifora list") != std::string::npos; },
      "the list");
  vdr.keys({"Ok"});
  vdr.wait_osd([](const OsdView& o) { return o.true_color && o.areas.size() == 1; },
               "the board again");
  vdr.keys({std::to_string(solution(40))});
  const uint32_t frame = 0xFFFC1414;
  Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(m.x, m.y + m.height / 2) == frame; },
      "the message box");
  EXPECT_EQ(shot.at(m.right(), m.y + m.height / 2), frame);
  EXPECT_EQ(shot.at(m.x + m.width / 2, m.y), frame);
  vdr.snapshot("solved");
  vdr.keys({"Ok"});
  wait_screen(
      vdr, [&](const Screenshot& s) { return s.at(m.x, m.y + m.height / 2) != frame; },
      "a new puzzle");
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
