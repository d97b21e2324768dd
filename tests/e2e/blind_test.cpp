// The game screen when the output device shows nothing of the board. Where
// the output refuses every way of showing it (its palette areas, or every
// area), the player is told so, no key plays and Back closes. Where VDR
// gives a dummy OSD because another OSD is open, the screen keeps working
// unseen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// Rows 0 and 1 empty, the rest given.
std::string open_rows_puzzle() { return puzzle_text(open_rows(), open_rows(), Grid{}); }

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

struct BlindCase {
  const char* name;
  std::vector<std::string> blind;   // SVDRP commands that take the board's OSD away
  std::vector<std::string> seeing;  // those that close what blind opened
  std::string logged;               // the log line each blind Show leaves
  size_t other_osds;                // OSDs the blind commands open
};

class BlindBoard : public VdrParamTest<BlindCase, BoardTest> {};

TEST_P(BlindBoard, KeepsWorkingAndShowsNothing) {
  const BlindCase& c = GetParam();
  VdrOptions options = with_list({open_rows_puzzle()});
  options.allowed_errors = {c.logged};
  ASSERT_TRUE(start_loaded(options));
  vdr.keys({"Back"});
  vdr.wait_no_osd();

  for (const auto& line : c.blind) ASSERT_EQ(vdr.command(line).code, 900) << line;
  if (c.other_osds) vdr.wait_osd([](const OsdView&) { return true; }, "the other OSD");
  const size_t osds_before = c.other_osds;
  const Screenshot before = grab(vdr);
  auto shows = [&](size_t n) {
    return vdr.poll([&] { return count_of(vdr.log(), c.logged) >= n; });
  };
  auto unchanged = [&] {
    EXPECT_TRUE(vdr.poll([&] { return vdr.osds().size() == osds_before; }))
        << "the board's OSD stays open";
    EXPECT_EQ(grab(vdr).pixels, before.pixels) << "something of the board is painted";
  };

  const size_t seen = count_of(vdr.log(), c.logged);
  ASSERT_EQ(vdr.command("PLUG zifora MAIN").code, 250);
  ASSERT_TRUE(shows(seen + 1)) << "the game screen did not open";
  unchanged();

  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  const size_t in_menu = count_of(vdr.log(), c.logged);
  vdr.keys({"Back"});
  ASSERT_TRUE(shows(in_menu + 1)) << "Back from the command menu did not show the board again";
  EXPECT_FALSE(vdr.menu().open);
  unchanged();

  // Moves, an entry and a mark, taken in silence; Back then ends the screen.
  vdr.keys({"Up", "Up", "Up", "Up", "Right", "5", "Green", "Back"});
  for (const auto& line : c.seeing) ASSERT_EQ(vdr.command(line).code, 900) << line;
  vdr.wait_no_osd();
  // With no screen open, a digit opens VDR's channel entry.
  vdr.keys({"1"});
  vdr.wait_osd([](const OsdView&) { return true; }, "VDR's channel display");
  EXPECT_EQ(vdr.osds().size(), 1u);

  // Seen again, the board shows what the keys did.
  ASSERT_EQ(vdr.command("PLUG testdisplay REFUSE none").code, 900);
  ASSERT_EQ(vdr.command("PLUG zifora MAIN").code, 250);
  Screenshot shot = wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) == 5; }, "the cursor at 5");
  EXPECT_EQ(cell_colour(shot, 5), HALF | Rgb::MARKED);
  auto cell = shot.cell(5);
  EXPECT_GT(std::count(cell.begin(), cell.end(), HALF | Rgb::DIGIT), 0);
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  vdr.stop();
}

INSTANTIATE_TEST_SUITE_P(Blind, BlindBoard,
                         ::testing::Values(BlindCase{"AnotherOsdOpen",
                                                     {"PLUG testdisplay DEMO on"},
                                                     {"PLUG testdisplay DEMO off"},
                                                     "attempt to open OSD while it is already open",
                                                     1}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr const char* UNSHOWN = "The board cannot be shown on this screen";

struct UnshownCase {
  const char* name;
  const char* refuse;  // testdisplay's REFUSE
  const char* logged;  // what VDR logs of the skin's message OSD, if anything
};

class UnshownBoard : public VdrParamTest<UnshownCase, BoardTest> {};

TEST_P(UnshownBoard, ThePlayerIsToldAndNothingPlays) {
  const UnshownCase& c = GetParam();
  VdrOptions options = with_list({open_rows_puzzle()});
  options.setup = {"OSDMessageTime = 1"};
  // VDR logs an error message as ERROR.
  options.allowed_errors = {UNSHOWN};
  if (*c.logged) options.allowed_errors.push_back(c.logged);
  ASSERT_TRUE(start_loaded(options));
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  const std::string puzzle = vdr.command("PLUG zifora GET").text();
  ASSERT_EQ(vdr.command(std::string("PLUG testdisplay REFUSE ") + c.refuse).code, 900);

  ASSERT_EQ(vdr.command("PLUG zifora MAIN").code, 250);
  vdr.wait_message(UNSHOWN);
  // The message's own OSD closes; the board's never opens.
  EXPECT_TRUE(vdr.poll([&] { return vdr.osds().empty(); }))
      << vdr.command("PLUG testdisplay OSDS").text();
  const std::string status = vdr.command("PLUG zifora STATUS").text();
  const size_t line = status.find("status");
  ASSERT_NE(line, std::string::npos) << status;
  const std::string status_line = status.substr(line + 6, status.find('\n', line) - line - 6);
  EXPECT_EQ(status_line.find_first_not_of(' '), std::string::npos) << "no status line: " << status;
  // Each key but Back tells again and changes nothing.
  int told = 1;
  for (const char* key : {"Up", "5", "Green", "Info"}) {
    SCOPED_TRACE(key);
    vdr.keys({key});
    vdr.wait_message(UNSHOWN, ++told);
    EXPECT_TRUE(vdr.poll([&] { return vdr.osds().empty(); }));
  }
  EXPECT_EQ(vdr.command("PLUG zifora GET").text(), puzzle);
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  // With no screen open, a digit opens VDR's channel entry.
  ASSERT_EQ(vdr.command("PLUG testdisplay REFUSE none").code, 900);
  vdr.keys({"1"});
  vdr.wait_osd([](const OsdView&) { return true; }, "VDR's channel display");
  EXPECT_EQ(vdr.messages().size(), size_t(told));
  vdr.stop();
}

INSTANTIATE_TEST_SUITE_P(Blind, UnshownBoard,
                         ::testing::Values(UnshownCase{"PaletteAreasRefused", "area", ""},
                                           UnshownCase{"EveryAreaRefused", "osd",
                                                       "cOsd::SetAreas returned 6"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
