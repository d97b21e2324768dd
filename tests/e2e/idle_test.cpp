// Idle screens in a real VDR: the board and every child menu flush at most
// once a second while nothing changes, and still answer keys.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// The one active OSD: the board's, or the skin's with the child menu.
bool active_osd(VdrInstance& vdr, OsdView& found) {
  for (const OsdView& o : vdr.osds())
    if (o.active) {
      found = o;
      return true;
    }
  return false;
}

struct IdleCase {
  const char* name;
  const char* command;  // the command menu's entry, "" for the menu itself; nullptr: the board
  const char* title;    // the child's title
};

void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.name; }

class IdleScreen : public VdrParamTest<IdleCase, BoardTest> {};

constexpr int WINDOW_SECONDS = 3;

TEST_P(IdleScreen, FlushesAtMostOnceASecond) {
  const IdleCase& c = GetParam();
  VdrOptions options;
  Grid other = solution_grid();
  other[0] = 0;
  options.plugin_files = {
      {"zifora-list", list_file({numbers_text(solution_grid()), numbers_text(other)})}};
  ASSERT_TRUE(start_on_board(options));
  if (c.command) {
    vdr.keys({"Blue"});
    vdr.wait_menu([](const MenuView& m) { return m.has_item("Load a puzzle"); },
                  "the command menu");
    if (*c.command) vdr.choose(c.command);
    vdr.wait_menu(
        [&](const MenuView& m) {
          return m.title.find(c.title) != std::string::npos && m.current >= 0;
        },
        c.title);
  }
  OsdView before{}, after{};
  ASSERT_TRUE(vdr.poll([&] { return active_osd(vdr, before) && before.flushes > 0; }))
      << "nothing shown";
  std::this_thread::sleep_for(std::chrono::seconds(WINDOW_SECONDS));
  ASSERT_TRUE(active_osd(vdr, after));
  ASSERT_EQ(after.left, before.left);
  ASSERT_EQ(after.top, before.top);
  ASSERT_GE(after.flushes, before.flushes) << "the OSD was set up again";
  // One a second, and one more where the window starts between two.
  EXPECT_LE(after.flushes - before.flushes, unsigned(WINDOW_SECONDS + 1));
  // Keys still answer.
  if (!c.command) {
    vdr.keys({"Right"});
    wait_screen(
        vdr, [](const Screenshot& s) { return cursor_pos(s) == 41; }, "the cursor moved");
  } else {
    // The next item, or in the editor's edit mode the next character.
    const MenuView shown = vdr.menu();
    vdr.keys({"Down"});
    vdr.wait_menu(
        [&](const MenuView& m) { return m.current != shown.current || m.items != shown.items; },
        "the menu answering Down");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, IdleScreen,
    ::testing::Values(IdleCase{"Board", nullptr, ""}, IdleCase{"CommandMenu", "", "Commands"},
                      IdleCase{"List", "Load a puzzle", "Zifora list"},
                      IdleCase{"DescriptionEditor", "Save the puzzle", "Edit zifora list"},
                      IdleCase{"SetupPage", "Open setup menu", "'zifora'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin::E2E
