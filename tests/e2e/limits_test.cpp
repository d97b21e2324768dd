// The board on outputs as strict as real ones: the test display with the
// OSD limits of Kodi's VNSI add-on and of a full-featured DVB card (palette
// areas only, aligned widths, none larger than 720 x 576, the card's OSD
// memory). The board opens, plays and is painted in both looks at every
// size; and where no area at all is taken, the player is told and nothing
// plays blind.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

struct LimitsCase {
  const char* limits;  // testdisplay's --limits
  int look;
  int width, height;
};

std::string name_of(const LimitsCase& c) {
  return std::string(c.limits) + (c.look ? "Modern" : "Classic") + std::to_string(c.width) + "x" +
         std::to_string(c.height);
}

void PrintTo(const LimitsCase& c, std::ostream* os) { *os << name_of(c); }

class StrictOutput : public VdrParamTest<LimitsCase> {};

// The share of an area's pixels that something is painted on (alpha above 0).
double painted(const Screenshot& shot, const OsdView& osd, const AreaView& a) {
  int count = 0;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++)
      count += (shot.at(osd.left + a.x + x, osd.top + a.y + y) >> 24) > 0;
  return double(count) / (a.width * a.height);
}

std::vector<uint32_t> area_pixels(const Screenshot& shot, const OsdView& osd, const AreaView& a) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++)
      pixels.push_back(shot.at(osd.left + a.x + x, osd.top + a.y + y));
  return pixels;
}

std::string cursor_of(VdrInstance& vdr) {
  const std::string status = vdr.command("PLUG zifora STATUS").text();
  return status.substr(0, status.find('\n'));
}

TEST_P(StrictOutput, TheBoardOpensPlaysAndIsPainted) {
  const LimitsCase& c = GetParam();
  const bool dvb = std::string(c.limits) == "dvb";
  VdrOptions options;
  options.setup = {"zifora.Look = " + std::to_string(c.look)};
  options.display_args = {"--size=" + std::to_string(c.width) + "x" + std::to_string(c.height),
                          std::string("--limits=") + c.limits};
  ASSERT_TRUE(start(options));
  ASSERT_EQ(vdr.command("PLUG zifora MAIN").code, 250);
  const OsdView osd = vdr.wait_osd([](const OsdView& o) { return !o.areas.empty(); }, "the board");
  EXPECT_FALSE(osd.true_color);
  ASSERT_EQ(osd.areas.size(), c.look ? 4u : 1u) << "the modern look keeps its lines";
  long bytes = 0;
  for (const AreaView& a : osd.areas) {
    EXPECT_EQ(a.bpp, 4);
    EXPECT_EQ(a.width % 2, 0);
    EXPECT_LE(a.width, 720);
    EXPECT_LE(a.height, 576);
    bytes += long(a.width) * a.height / 2;
  }
  if (dvb) {
    EXPECT_LE(bytes, 92000);
  }
  // The board is large on the screen: at least the 576-line board, or
  // nearly as large within the card's memory.
  EXPECT_GE(osd.areas[0].height, c.look ? 350 : 400);

  const Screenshot shot = wait_screen(
      vdr, [&](const Screenshot& s) { return painted(s, osd, osd.areas[0]) > 0.99; },
      "the board painted");
  for (size_t a = 1; a < osd.areas.size(); a++)
    EXPECT_GT(painted(shot, osd, osd.areas[a]), 0.3) << "area " << a;
  vdr.snapshot("board");

  // A few keys: moves, a jump to a free cell, a number and a mark, each painted.
  std::vector<uint32_t> before = area_pixels(shot, osd, osd.areas[0]);
  for (const char* key : {"Right", "Down", "Yellow", "5", "Green"}) {
    SCOPED_TRACE(key);
    const std::string cursor = cursor_of(vdr);
    vdr.keys({key});
    // Yellow may find the cursor on the cell it jumps to.
    const bool changes = std::string(key) != "Yellow";
    const Screenshot after = wait_screen(
        vdr,
        [&](const Screenshot& s) {
          return !changes || area_pixels(s, osd, osd.areas[0]) != before;
        },
        "the key painted");
    before = area_pixels(after, osd, osd.areas[0]);
    EXPECT_GT(painted(after, osd, osd.areas[0]), 0.99);
    if (std::string(key) == "Right") {
      EXPECT_NE(cursor_of(vdr), cursor);
    }
  }
  vdr.snapshot("played");
  EXPECT_EQ(vdr.osds().size(), 1u);
  EXPECT_EQ(vdr.log().find("SetAreas returned"), std::string::npos);
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  vdr.stop();
}

std::vector<LimitsCase> limits_cases() {
  std::vector<LimitsCase> cases;
  for (const char* limits : {"vnsi", "dvb"})
    for (int look : {0, 1})
      for (const auto& size : {std::pair{720, 576}, std::pair{1280, 720}, std::pair{1920, 1080}})
        cases.push_back({limits, look, size.first, size.second});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, StrictOutput, ::testing::ValuesIn(limits_cases()),
                         [](const auto& info) { return name_of(info.param); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
