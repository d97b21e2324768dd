#include "game/gamefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

using Zifora::Puzzle;
using ZiforaPlugin::KeptState;
using ZiforaPlugin::Notes;
using ZiforaPlugin::SavedGame;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

Puzzle sample_puzzle() {
  std::string givens = SOLUTION;
  for (unsigned p = 0; p < 81; ++p)
    if (p % 4) givens[p] = '_';
  return Puzzle(givens.c_str());
}

Notes sample_notes() {
  Notes notes;
  notes.set(1, (1u << 2) | (1u << 7));
  notes.set(80, ZiforaPlugin::NOTE_BITS);
  return notes;
}

std::string sample_text() {
  Puzzle puzzle = sample_puzzle();
  puzzle.set(1, 2);
  puzzle.set(2, 9);
  puzzle.toggle_mark(2);
  return ZiforaPlugin::write_game_text(puzzle, sample_notes(), 17, 754);
}

bool read(const std::string& text, SavedGame& game) {
  return ZiforaPlugin::read_game_text(text.data(), text.size(), game);
}

TEST(GameText, ReadsBackWhatItWrites) {
  const std::string text = sample_text();
  SavedGame game;
  ASSERT_TRUE(read(text, game));
  EXPECT_EQ(ZiforaPlugin::write_game_text(game.puzzle, game.notes, game.cursor, game.seconds),
            text);
  EXPECT_EQ(game.puzzle.get(2), 9u);
  EXPECT_TRUE(game.puzzle.marked(2));
  EXPECT_TRUE(game.notes == sample_notes());
  EXPECT_EQ(unsigned(game.cursor), 17u);
  EXPECT_EQ(game.seconds, 754u);
}

TEST(GameText, KeepsMarksOfAnUntouchedPuzzle) {
  Puzzle puzzle = sample_puzzle();
  puzzle.toggle_mark(5);
  SavedGame game;
  ASSERT_TRUE(read(ZiforaPlugin::write_game_text(puzzle, Notes(), 0, 0), game));
  EXPECT_TRUE(game.puzzle.marked(5));
  EXPECT_STREQ(game.puzzle.get_dump(), puzzle.get_dump());
}

TEST(GameText, TakesThePuzzleLineWithTheGivensAlone) {
  std::string text = sample_text();
  const std::size_t start = text.find("puzzle ") + 7;
  text.erase(start + 89, 180);
  SavedGame game;
  ASSERT_TRUE(read(text, game));
  EXPECT_STREQ(game.puzzle.get_dump(), sample_puzzle().get_dump());
}

std::string replaced(const std::string& from, const std::string& to) {
  std::string text = sample_text();
  const std::size_t at = text.find(from);
  if (at == std::string::npos) std::abort();
  return text.replace(at, from.size(), to);
}

struct RefusedCase {
  const char* name;
  std::string text;
};

TEST(GameText, RefusesEverythingElseAndKeepsTheGame) {
  const std::string text = sample_text();
  const std::size_t numbers = text.find("puzzle ") + 7 + 90;
  const RefusedCase cases[] = {
      {"empty", ""},
      {"header only", "Zifora game 1\n"},
      {"other version", replaced("game 1", "game 2")},
      {"no final line feed", text.substr(0, text.size() - 1)},
      {"line after the last", text + "\n"},
      {"carriage returns", replaced("\n", "\r\n")},
      {"lines in another order", replaced("cursor 17\ntime 754", "time 754\ncursor 17")},
      {"unknown line", replaced("cursor", "curser")},
      {"given overwritten", std::string(text).replace(numbers, 1, "2")},
      {"givens breaking a rule",
       std::string(text).replace(numbers + 4, 1, "1").replace(numbers - 90 + 4, 1, "1")},
      {"mark not 1", replaced(":__1", ":__2")},
      {"separator missing", replaced("+", "_")},
      {"puzzle one cell short", replaced("2:", ":")},
      {"puzzle with '0' for empty", replaced("_", "0")},
      {"notes field short", replaced(",123456789", "")},
      {"notes descending", replaced("27", "72")},
      {"cursor beyond the board", replaced("cursor 17", "cursor 81")},
      {"cursor with leading zero", replaced("cursor 17", "cursor 017")},
      {"cursor negative", replaced("cursor 17", "cursor -1")},
      {"cursor empty", replaced("cursor 17", "cursor ")},
      {"time beyond 32 bits", replaced("time 754", "time 4294967296")},
      {"time with sign", replaced("time 754", "time +754")},
      {"NUL in a line", replaced("time 754", std::string("time 7\0"
                                                         "54",
                                                         9))},
      {"too large", text + std::string(ZiforaPlugin::GAME_FILE_MAX, '\n')},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavedGame game;
    game.cursor = 3;
    game.seconds = 9;
    EXPECT_FALSE(read(c.text, game));
    EXPECT_EQ(unsigned(game.cursor), 3u);
    EXPECT_EQ(game.seconds, 9u);
    EXPECT_TRUE(game.notes.empty());
  }
}

class GameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zifora-gamefile-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    dir = name;
    path = dir + "/zifora-game";
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  static void put(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::string dir;
  std::string path;
};

struct FileCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  KeptState status;
};

// Only a regular file holding a game is read; nothing else changes the game.
TEST_F(GameFile, StatusOfWhatLiesAtTheName) {
  const FileCase cases[] = {
      {"missing", [](const std::string&) {}, KeptState::MISSING},
      {"a game", [](const std::string& p) { put(p, sample_text()); }, KeptState::READ},
      {"cut short", [](const std::string& p) { put(p, sample_text().substr(0, 40)); },
       KeptState::DAMAGED},
      {"too large",
       [](const std::string& p) {
         put(p, sample_text() + std::string(ZiforaPlugin::GAME_FILE_MAX, ' '));
       },
       KeptState::DAMAGED},
      {"directory", [](const std::string& p) { mkdir(p.c_str(), 0700); }, KeptState::NOT_A_FILE},
      {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, KeptState::NOT_A_FILE},
      {"read error", [](const std::string& p) { symlink("/proc/self/mem", p.c_str()); },
       KeptState::UNREADABLE},
      {"link to a game",
       [](const std::string& p) {
         put(p + "-real", sample_text());
         symlink((p + "-real").c_str(), p.c_str());
       },
       KeptState::READ},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::system(("rm -rf '" + path + "'").c_str());
    c.make(path);
    SavedGame game;
    const ZiforaPlugin::KeptRead read_back = ZiforaPlugin::read_game_file(path.c_str(), game);
    const std::string& error = read_back.error;
    EXPECT_EQ(read_back.state, c.status);
    const bool read = c.status == KeptState::READ;
    EXPECT_EQ(game.seconds, read ? 754u : 0u);
    if (!read && c.status != KeptState::MISSING) {
      EXPECT_NE(error.find(path), std::string::npos) << error;
    }
  }
}

}  // namespace
