// The game file in a real VDR: written a few seconds after each change, so a
// kill loses nothing; what is no game file is never read nor replaced; a
// link is followed; trouble is shown on VDR's message line.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

namespace fs = std::filesystem;

const std::string GAME = "zifora-game";
const std::string CANNOT_SAVE = "Cannot save the game";
const std::string CANNOT_SAVE_STATS = "Cannot save the statistics";
const std::string CANNOT_READ = "The saved game cannot be read";
const std::string KEPT_AS = "The saved game was damaged and is kept as ";
// The unprivileged user VDR runs as where file permissions matter.
const char* const VDR_USER = "vdr";

std::string game_text(const std::string& puzzle, int seconds = 30) {
  std::string notes = "0";
  for (int pos = 1; pos < 81; pos++) notes += ",0";
  return "Zifora game 1\npuzzle " + puzzle + "\nnotes " + notes + "\ncursor 0\ntime " +
         std::to_string(seconds) + "\n";
}

std::string open_rows_game() { return game_text(puzzle_text(open_rows(), open_rows(), Grid{})); }

VdrOptions seeded(const std::string& game, const std::string& user = "") {
  VdrOptions options;
  options.plugin_files = {{GAME, game}};
  options.user = user;
  return options;
}

fs::path game_path(const VdrInstance& vdr) { return vdr.plugin_dir() / GAME; }

std::string reply(VdrInstance& vdr, const std::string& command) {
  Reply answer = vdr.command("PLUG zifora " + command);
  EXPECT_EQ(answer.code, 900) << answer.text();
  return answer.text();
}

// The value of a line "<key> <value>" of the game file.
std::string game_line(const std::string& file, const std::string& key) {
  const size_t at = file.find("\n" + key + " ");
  if (at == std::string::npos) return "";
  const size_t begin = at + key.size() + 2;
  return file.substr(begin, file.find('\n', begin) - begin);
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

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Ten numbers and a note, then kill -9: once the file holds them (within a
// few seconds, the board still open), VDR killed keeps them all.
class GameFile : public BoardTest {};

TEST_F(GameFile, KilledAfterTheChangesAreWrittenLosesNothing) {
  ASSERT_TRUE(start_on_board(seeded(open_rows_game())));
  // The first row, then the cell below its end; a note left of it.
  for (int pos = 0; pos < 9; pos++) {
    vdr.press(std::to_string(solution(pos)));
    vdr.press("Right");
  }
  vdr.press("Down");
  vdr.press(std::to_string(solution(17)));
  for (const char* key : {"Left", "Info", "3", "Info"}) vdr.press(key);
  const std::string puzzle = reply(vdr, "GET");
  const std::string notes = reply(vdr, "NOTES");
  ASSERT_NE(notes.find('3'), std::string::npos);
  EXPECT_TRUE(vdr.poll([&] {
    const std::string file = vdr.plugin_file(GAME);
    return game_line(file, "puzzle") == puzzle && game_line(file, "notes") == notes;
  })) << "the board open, the game is not written: "
      << vdr.plugin_file(GAME);
  EXPECT_FALSE(vdr.osds().empty());  // written while the board is open
  vdr.kill_now();
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(reply(vdr, "GET"), puzzle);
  EXPECT_EQ(reply(vdr, "NOTES"), notes);
}

struct NotReadCase {
  const char* name;
  // Puts something in the game file's place, as root, while VDR is stopped.
  std::function<bool(const fs::path& path)> make;
  // Whether what is there is still what make left.
  std::function<bool(const fs::path& path)> unchanged;
};

class NotRead : public VdrParamTest<NotReadCase> {};

// VDR starts, says so when the board opens, plays without keeping the
// game, and what is there stays as it was.
TEST_P(NotRead, LeftAloneToldAndNeverReplaced) {
  if (!getpwnam(VDR_USER)) GTEST_SKIP() << "no user " << VDR_USER;
  const NotReadCase& c = GetParam();
  ASSERT_TRUE(start(seeded(open_rows_game(), VDR_USER)));
  vdr.stop();
  fs::remove(game_path(vdr));
  ASSERT_TRUE(c.make(game_path(vdr))) << "cannot set up " << c.name << ": " << strerror(errno);
  vdr.restart();
  ASSERT_TRUE(vdr.running()) << "VDR did not start";
  EXPECT_NE(vdr.log().find("left as it is, the game is not kept"), std::string::npos);
  open_board_after(vdr, CANNOT_READ);
  vdr.press("5");
  vdr.press("Back");
  vdr.wait_no_osd();
  vdr.stop();
  EXPECT_TRUE(c.unchanged(game_path(vdr)));
  // Nothing beside it but the statistics, which are kept apart.
  for (const auto& entry : fs::directory_iterator(vdr.plugin_dir())) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == GAME || name == "zifora-stats") << name << " beside the game file";
  }
}

INSTANTIATE_TEST_SUITE_P(
    GameFile, NotRead,
    testing::Values(
        NotReadCase{"Fifo", [](const fs::path& p) { return mkfifo(p.c_str(), 0666) == 0; },
                    [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        NotReadCase{"Directory", [](const fs::path& p) { return fs::create_directory(p); },
                    [](const fs::path& p) {
                      return fs::is_directory(fs::symlink_status(p)) && fs::is_empty(p);
                    }},
        NotReadCase{"Device",
                    [](const fs::path& p) { return symlink("/dev/zero", p.c_str()) == 0; },
                    [](const fs::path& p) { return fs::read_symlink(p) == "/dev/zero"; }},
        // Root's file of mode 0600: VDR's user may not read it.
        NotReadCase{"RootsFile",
                    [](const fs::path& p) {
                      std::ofstream(p) << "root's game\n";
                      return chmod(p.c_str(), 0600) == 0;
                    },
                    [](const fs::path& p) {
                      struct stat st;
                      std::ifstream in(p);
                      std::string line;
                      std::getline(in, line);
                      return stat(p.c_str(), &st) == 0 && st.st_uid == 0 &&
                             (st.st_mode & 0777) == 0600 && line == "root's game";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
  const char* name;
  std::string text;
};

class Damaged : public VdrParamTest<DamagedCase> {};

// Kept aside, the player told where; the new puzzle's text is one SET takes.
TEST_P(Damaged, KeptAsideAndToldWhere) {
  ASSERT_TRUE(start(seeded(GetParam().text)));
  const fs::path aside = vdr.plugin_dir() / (GAME + ".damaged");
  EXPECT_EQ(vdr.plugin_file(GAME + ".damaged"), GetParam().text);
  open_board_after(vdr, KEPT_AS + aside.string());
  const std::string puzzle = reply(vdr, "GET");
  EXPECT_EQ(vdr.command("PLUG zifora SET " + puzzle).code, 900) << puzzle;
}

// Two 5s in the first row's givens: a puzzle that can never be solved.
std::string givens_breaking_a_rule() {
  Grid givens = open_rows();
  givens[0] = givens[1] = 5;
  return game_text(puzzle_text(givens, givens, Grid{}));
}

INSTANTIATE_TEST_SUITE_P(GameFile, Damaged,
                         testing::Values(DamagedCase{"Garbage", "no game here\n"},
                                         DamagedCase{"GivensBreakingARule",
                                                     givens_breaking_a_rule()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link as the game file: its target is rewritten, the link stays.
TEST_F(GameFile, LinkIsFollowed) {
  ASSERT_TRUE(start(seeded(open_rows_game())));
  vdr.stop();
  const fs::path target = fs::path(vdr.dir()) / "kept-game";
  fs::rename(game_path(vdr), target);
  fs::create_symlink(target, game_path(vdr));
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_NE(vdr.log().find("game continued"), std::string::npos);
  open_board(vdr);
  vdr.press(std::to_string(solution(0)));
  const std::string puzzle = reply(vdr, "GET");
  vdr.press("Back");
  vdr.wait_no_osd();
  std::ifstream in(target);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(game_line(kept, "puzzle"), puzzle);
  EXPECT_TRUE(fs::is_symlink(game_path(vdr)));
  EXPECT_EQ(fs::read_symlink(game_path(vdr)), target);
  vdr.stop();
  EXPECT_TRUE(fs::is_symlink(game_path(vdr)));
}

// The plugin's directory VDR's user may not write: the first failed save
// says so on the screen; the retries, closing and stopping do not again.
TEST_F(GameFile, FailedSaveToldOnce) {
  if (!getpwnam(VDR_USER)) GTEST_SKIP() << "no user " << VDR_USER;
  VdrOptions options = seeded(open_rows_game(), VDR_USER);
  // The statistics cannot be saved either: told once on their own.
  options.allowed_errors = {CANNOT_SAVE, CANNOT_SAVE_STATS};
  ASSERT_TRUE(start(options));
  ASSERT_EQ(chown(vdr.plugin_dir().c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(vdr.plugin_dir().c_str(), 0755), 0);
  open_board(vdr);
  vdr.press(std::to_string(solution(0)));
  vdr.wait_message(CANNOT_SAVE);
  wait_screen(
      vdr, [](const Screenshot& s) { return cursor_pos(s) >= 0; }, "the board again");
  vdr.press("Right");
  vdr.press(std::to_string(solution(1)));
  vdr.press("Back");
  vdr.wait_no_osd();
  std::vector<std::string> messages = vdr.messages();
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{CANNOT_SAVE, CANNOT_SAVE_STATS}));
  vdr.stop();
  EXPECT_EQ(count(vdr.log(), CANNOT_SAVE), 1) << vdr.log();
  EXPECT_EQ(count(vdr.log(), "zifora: game not saved"), 1);
  EXPECT_EQ(vdr.plugin_file(GAME), open_rows_game());
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
