// Every state a cell can show stays apart from every other in greyscale and
// under the simulated dichromacies: by a shape, or by a CIEDE2000 difference
// of 10 at least between their cells or their digits.
#include "tests/support/colour_vision.h"

#include <gtest/gtest.h>

#include "screen/style.h"

namespace {

using namespace ZiforaPlugin;
using namespace Zifora::Test;

// Published figures: Sharma, Wu and Dalal's test pairs, and known simulations.
TEST(ColourVision, Ciede2000Figures) {
  struct Case {
    Lab a, b;
    double de;
  };
  const Case cases[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ciede2000(c.a, c.b), c.de, 1e-4);
    EXPECT_NEAR(ciede2000(c.b, c.a), c.de, 1e-4);
  }
  EXPECT_NEAR(lab(0xFFFFFF).l, 100, 1e-3);
  EXPECT_NEAR(lab(0xFF0000).l, 53.24, 0.01);
}

TEST(ColourVision, Simulations) {
  for (int v = 0; v < VISIONS; v++) {
    // Greys stay greys: every matrix's rows add up to 1.
    EXPECT_EQ(simulate(0x808080, Vision(v)), 0x808080u) << vision_name(Vision(v));
    EXPECT_EQ(simulate(0xFFFFFF, Vision(v)), 0xFFFFFFu) << vision_name(Vision(v));
  }
  EXPECT_EQ(simulate(0xFF0000, VISION_GREY), 0x7F7F7Fu);
  // Red and green, far apart to normal sight, come close without M cones.
  EXPECT_GT(delta_e(0xC62828, 0x2E7D32), 50);
  EXPECT_LT(delta_e(simulate(0xC62828, VISION_DEUTAN), simulate(0x2E7D32, VISION_DEUTAN)), 20);
  // Tritanopia keeps red from green but loses blue against green.
  EXPECT_GT(delta_e(simulate(0xFF0000, VISION_TRITAN), simulate(0x00FF00, VISION_TRITAN)), 50);
}

constexpr double LEAST_DIFFERENCE = 10;

TEST(ColourVision, EveryTwoStatesApartInEveryVisionAndLook) {
  for (int look = 0; look < LOOK_COUNT; look++) {
    const std::vector<StateLook> states = state_looks(style_of(look));
    ASSERT_EQ(states.size(), 10u);
    for (size_t i = 0; i < states.size(); i++)
      for (size_t j = i + 1; j < states.size(); j++) {
        const StateLook& a = states[i];
        const StateLook& b = states[j];
        if (a.shapes != b.shapes) continue;
        for (int v = 0; v < VISIONS; v++) {
          const Vision vision = Vision(v);
          const double cells = delta_e(simulate(a.cell, vision), simulate(b.cell, vision));
          const double digits = delta_e(simulate(a.digit, vision), simulate(b.digit, vision));
          EXPECT_GE(std::max(cells, digits), LEAST_DIFFERENCE)
              << (look == LOOK_CLASSIC ? "classic" : "modern") << ": " << a.name << " and "
              << b.name << " in " << vision_name(vision) << ": cells " << cells << ", digits "
              << digits;
        }
      }
  }
}

}  // namespace
