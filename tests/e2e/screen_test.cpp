// The board on screens of other sizes: scaled, centred, inside VDR's OSD
// area, and laid out again when VDR reports a new OSD size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board_view.h"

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
  EXPECT_EQ(shot.at(box.x + box.width / 2, box.y + box.height / 2 - c.side / 9 / 2), HALF | Rgb::CURSOR);
  vdr.snapshot("board");
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicScaled,
                         ::testing::Values(ClassicCase{"Hd1280x720", "1280x720", 1280, 720, 519},
                                           ClassicCase{"FullHd1920x1080", "1920x1080", 1920, 1080, 771}),
                         [](const auto& info) { return std::string(info.param.name); });

// VDR takes a new screen size within a second and tells the plugin, which
// lays the open board out again.
TEST(Resize, TheOpenBoardFollowsTheOsdSize) {
  if (skip()) GTEST_SKIP();
  VdrInstance vdr;
  ASSERT_TRUE(vdr.running());
  vdr.command("PLUG zifora MAIN");
  OsdView board = vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                               "the board at 720x576");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 1920x1080").code, 900);
  board = vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 771; },
                       "the board at 1920x1080");
  EXPECT_LE(std::abs(area_box(board).x + 771 / 2 - 960), 4);
  ASSERT_EQ(vdr.command("PLUG testdisplay SIZE 720x576").code, 900);
  board = vdr.wait_osd([](const OsdView& o) { return four_bit_board(o) && o.areas[0].width == 410; },
                       "the board at 720x576 again");
  EXPECT_EQ(area_box(board).x, BOARD_LEFT);
  EXPECT_EQ(area_box(board).y, BOARD_TOP);
  // Still the game: keys work on it.
  Screenshot before = grab(vdr);
  vdr.keys({"Right"});
  wait_screen(vdr, [](const Screenshot& s) { return cursor_pos(s) == 41; }, "the cursor moved");
  EXPECT_EQ(cursor_pos(before), 40);
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
