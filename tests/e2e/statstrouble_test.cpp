// Statistics trouble in a real VDR, told once on VDR's message line as the
// game file's is: a damaged file (and where it is kept), one that cannot be
// read (the counts are not kept this run), one that cannot be written.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

namespace fs = std::filesystem;

const std::string STATS = "zifora-stats";
const std::string KEPT_AS = "The statistics were damaged and are kept as ";
const std::string CANNOT_READ = "The statistics cannot be read and are not kept";
const std::string CANNOT_SAVE = "Cannot save the statistics";
const std::string CANNOT_SAVE_GAME = "Cannot save the game";
const char* const VDR_USER = "vdr";

int shown(VdrInstance& vdr, const std::string& message) {
  const std::vector<std::string> messages = vdr.messages();
  return int(std::count(messages.begin(), messages.end(), message));
}

// The board from VDR's main menu, after the message VDR shows first.
void open_board_after(VdrInstance& vdr, const std::string& message) {
  vdr.keys({"Menu"});
  vdr.wait_menu([](const MenuView& m) { return m.has_item("Zifora"); }, "main menu");
  vdr.choose("Zifora");
  vdr.wait_message(message);
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board");
}

// Closes the board and opens it again: no message comes twice.
void reopen(VdrInstance& vdr) {
  vdr.press("Back");
  vdr.wait_no_osd();
  open_board(vdr);
  vdr.press("Right");
}

class StatsTrouble : public VdrTest {};

TEST_F(StatsTrouble, ADamagedFileIsToldWhereItIsKept) {
  VdrOptions options;
  options.plugin_files = {{STATS, "Zifora statistics 1\neasy 1 2 3\n"}};
  ASSERT_TRUE(start(options));
  const fs::path aside = vdr.plugin_dir() / (STATS + ".damaged");
  EXPECT_EQ(vdr.plugin_file(STATS + ".damaged"), "Zifora statistics 1\neasy 1 2 3\n");
  open_board_after(vdr, KEPT_AS + aside.string());
  reopen(vdr);
  EXPECT_EQ(shown(vdr, KEPT_AS + aside.string()), 1);
  EXPECT_EQ(vdr.messages().size(), 1u);
}

// Root's file of mode 0600, which VDR's user may not read: told, the counts
// of this run are not kept, and the file stays as it was.
TEST_F(StatsTrouble, AFileThatCannotBeReadIsToldAndLeftAlone) {
  if (!getpwnam(VDR_USER)) GTEST_SKIP() << "no user " << VDR_USER;
  VdrOptions options;
  options.user = VDR_USER;
  ASSERT_TRUE(start(options));
  vdr.stop();
  const fs::path path = vdr.plugin_dir() / STATS;
  const std::string roots = "root's statistics\n";
  std::ofstream(path, std::ios::binary) << roots;
  ASSERT_EQ(chown(path.c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  open_board_after(vdr, CANNOT_READ);
  vdr.press("Red");  // a change counts a game: nothing is written
  reopen(vdr);
  EXPECT_EQ(shown(vdr, CANNOT_READ), 1);
  vdr.stop();
  EXPECT_EQ(vdr.plugin_file(STATS), roots);
  EXPECT_NE(vdr.log().find("the statistics are not kept"), std::string::npos);
}

// The plugin's directory VDR's user may not write: the first failed save
// of the statistics says so; later ones, closing and stopping do not again.
TEST_F(StatsTrouble, AFailedSaveIsToldOnce) {
  if (!getpwnam(VDR_USER)) GTEST_SKIP() << "no user " << VDR_USER;
  VdrOptions options;
  options.user = VDR_USER;
  options.allowed_errors = {CANNOT_SAVE, CANNOT_SAVE_GAME};
  ASSERT_TRUE(start(options));
  ASSERT_EQ(chown(vdr.plugin_dir().c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(vdr.plugin_dir().c_str(), 0755), 0);
  const std::string before = vdr.plugin_file(STATS);
  open_board(vdr);
  vdr.press("Red");
  vdr.wait_message(CANNOT_SAVE);
  vdr.press("Green");
  reopen(vdr);
  vdr.press("Red");
  EXPECT_EQ(shown(vdr, CANNOT_SAVE), 1);
  vdr.stop();
  const std::string log = vdr.log();
  size_t n = 0;
  for (size_t at = log.find("zifora: statistics not saved"); at != std::string::npos;
       at = log.find("zifora: statistics not saved", at + 1))
    ++n;
  EXPECT_EQ(n, 1u) << log;
  EXPECT_EQ(vdr.plugin_file(STATS), before);
}

// New files a killed VDR left beside the game and statistics files go when
// VDR starts again; the list's wait for its next writer.
TEST_F(StatsTrouble, NewFilesLeftBehindGoAtStart) {
  VdrOptions options;
  options.plugin_files = {{"zifora-game.new-Ab12Cd", "half a game"},
                          {STATS + ".new-Xy34Zw", "half the statistics"},
                          {"zifora-list.new-Qw56Er", "half a list"}};
  ASSERT_TRUE(start(options));
  EXPECT_FALSE(fs::exists(vdr.plugin_dir() / "zifora-game.new-Ab12Cd"));
  EXPECT_FALSE(fs::exists(vdr.plugin_dir() / (STATS + ".new-Xy34Zw")));
  EXPECT_TRUE(fs::exists(vdr.plugin_dir() / "zifora-list.new-Qw56Er"));
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
