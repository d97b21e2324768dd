// The ways the board's OSD is asked for, and the palette each look needs.
#include "screen/areaplan.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/style.h"

namespace {

using namespace ZiforaPlugin;

// VDR's default OSD area: 8 % from the left and top, 87 % wide, 84 % high.
ScreenGeometry screen(int width, int height) {
  return {width, height, {width * 8 / 100, height * 8 / 100, width * 87 / 100, height * 84 / 100}};
}

TEST(AreaPlan, AlignedWidthsAndBytes) {
  EXPECT_EQ(aligned_width(383, 4), 384);
  EXPECT_EQ(aligned_width(384, 4), 384);
  EXPECT_EQ(aligned_width(383, 2), 384);
  EXPECT_EQ(aligned_width(381, 1), 384);
  EXPECT_EQ(aligned_width(383, 8), 383);
  EXPECT_EQ(aligned_width(383, 32), 383);
  EXPECT_EQ(area_bytes({{{0, 0, 410, 410}, 4}, {{0, 0, 8, 2}, 8}}), 84050 + 16);
}

TEST(AreaPlan, WithinTheLimits) {
  const struct {
    std::vector<BoardArea> areas;
    bool within;
  } cases[] = {
      {{{{0, 0, 410, 410}, 4}}, true},
      {{{{0, 0, 383, 30}, 4}}, false},   // an odd width at 4 bpp
      {{{{0, 0, 382, 30}, 2}}, false},   // not a multiple of 4 at 2 bpp
      {{{{0, 0, 722, 100}, 4}}, false},  // wider than 720
      {{{{0, 0, 100, 578}, 4}}, false},  // higher than 576
      {{{{0, 0, 430, 430}, 4}}, false},  // 92,450 bytes
      {{{{0, 0, 720, 255}, 4}}, true},   // 91,800 bytes
      {std::vector<BoardArea>(17, {{0, 0, 8, 8}, 4}), false},
      {std::vector<BoardArea>(16, {{0, 0, 8, 8}, 4}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(within(c.areas, STRICTEST_LIMITS), c.within);
}

struct PlanCase {
  int width, height;
  bool extras, true_colour;
  int plans;  // how many ways are tried
};

class BoardPlans : public ::testing::TestWithParam<PlanCase> {};

// Every way: areas inside the OSD area, each holding the layout's parts,
// not overlapping; true colour first where offered; a way that keeps to
// the strictest limits; the 410 x 410 board last.
TEST_P(BoardPlans, EachWayHoldsItsLayout) {
  const PlanCase& c = GetParam();
  const ScreenGeometry geometry = screen(c.width, c.height);
  const std::vector<BoardPlan> plans = board_plans(geometry, c.extras, c.true_colour);
  ASSERT_EQ(int(plans.size()), c.plans);
  EXPECT_EQ(plans.front().true_colour(), c.true_colour);
  bool strict = false;
  for (const BoardPlan& plan : plans) {
    SCOPED_TRACE(plan.areas.size());
    const Layout& l = plan.layout;
    EXPECT_EQ(l.whole().x, 0);
    EXPECT_EQ(l.whole().y, 0);
    EXPECT_EQ(plan.osd.width, l.whole().width);
    EXPECT_TRUE(geometry.osd.contains(plan.osd));
    if (plan.true_colour()) {
      EXPECT_EQ(plan.areas[0].rect, (Rect{0, 0, plan.osd.width, plan.osd.height}));
      continue;
    }
    const std::vector<Rect> parts = plan.extras
                                        ? std::vector<Rect>{l.board, l.help, l.status, l.digits_row}
                                        : std::vector<Rect>{l.board};
    ASSERT_EQ(plan.areas.size(), parts.size());
    for (size_t a = 0; a < parts.size(); a++) {
      const Rect& r = plan.areas[a].rect;
      EXPECT_EQ(plan.areas[a].bpp, PALETTE_BPP);
      EXPECT_TRUE(r.contains(parts[a])) << a;
      EXPECT_LE(r.width - parts[a].width, 1) << a;
      EXPECT_EQ(r.width % 2, 0) << a;
      EXPECT_LE(plan.osd.x + r.right(), geometry.osd.right()) << a;
      for (size_t b = 0; b < a; b++) {
        const Rect& o = plan.areas[b].rect;
        EXPECT_TRUE(r.bottom() < o.y || o.bottom() < r.y) << a << " overlaps " << b;
      }
    }
    strict = strict || within(plan.areas, STRICTEST_LIMITS);
  }
  EXPECT_TRUE(strict);
  const BoardPlan& last = plans.back();
  EXPECT_FALSE(last.extras);
  ASSERT_EQ(last.areas.size(), 1u);
  EXPECT_EQ(last.areas[0].rect, (Rect{0, 0, 410, 410}));
  EXPECT_EQ(last.layout.cells[0], (Rect{5, 5, 42, 42}));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BoardPlans,
    ::testing::Values(PlanCase{720, 576, false, false, 1}, PlanCase{720, 576, true, true, 4},
                      PlanCase{720, 576, true, false, 3}, PlanCase{1280, 720, false, false, 3},
                      PlanCase{1280, 720, true, true, 4}, PlanCase{1920, 1080, false, false, 3},
                      PlanCase{1920, 1080, true, true, 4}, PlanCase{1920, 1080, true, false, 3}),
    [](const auto& info) {
      const PlanCase& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) +
             (c.extras ? "Modern" : "Classic") + (c.true_colour ? "TrueColour" : "Palette");
    });

// At 720 x 576 the modern look's wide lines take the strict way a little
// below full size: its board loses less than a thirtieth.
TEST(BoardPlans, ModernAt720x576IsStrictNearlyAtFullSize) {
  const std::vector<BoardPlan> plans = board_plans(screen(720, 576), true, false);
  ASSERT_EQ(plans.size(), 3u);
  const BoardPlan& strict = plans[1];
  ASSERT_EQ(strict.areas.size(), 4u);
  EXPECT_EQ(plans[0].layout.board.width, 383);
  EXPECT_GE(strict.layout.board.width * 30, 383 * 29);
  EXPECT_TRUE(within(strict.areas, STRICTEST_LIMITS));
  EXPECT_LE(area_bytes(strict.areas), 92000);
}

// The strict way is the largest board that keeps to the limits.
TEST(BoardPlans, StrictWayIsTheLargestThatFits) {
  for (bool extras : {false, true}) {
    const std::vector<BoardPlan> plans = board_plans(screen(1920, 1080), extras, false);
    ASSERT_GE(plans.size(), 2u);
    const BoardPlan& strict = plans[1];
    ASSERT_TRUE(within(strict.areas, STRICTEST_LIMITS));
    const Layout larger = make_layout(screen(1920, 1080), extras, strict.layout.scale + 0.005);
    EXPECT_FALSE(within(palette_areas(larger, extras), STRICTEST_LIMITS));
  }
}

// What the painter can put into the board's 16-colour area fits, in both
// looks at every transparency.
TEST(Palette, TheBoardAreaNeedsAtMostSixteenColours) {
  for (const Style* style : {&CLASSIC_STYLE, &MODERN_STYLE})
    for (uint32_t alpha : {0x00000000u, 0x7F000000u, 0xFF000000u})
      EXPECT_LE(palette_colours(*style, alpha).size(), 16u) << std::hex << alpha;
  EXPECT_EQ(palette_colours(MODERN_STYLE, 0x7F000000).size(), 16u);
}

}  // namespace
