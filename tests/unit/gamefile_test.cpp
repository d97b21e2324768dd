/*
 * Checks the text form of a saved game and the reading of it from disk. The text tests start from
 * one sample game, write it, change a single spot and expect the reader either to give back the
 * same game or to refuse the text and leave the caller's SavedGame as it was. Older forms with
 * header 1 or 2 must load with defaults for what they lack. Further tests carry a played game with
 * its undo history through the text, and the file tests tell apart what can lie at the game's
 * path.
 */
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

// A complete valid board, row by row from cell 0 to cell 80.
const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// Gives cells 0, 4, 8 and so on to 80, which makes 21 givens. Cells 1 and 2 stay empty for
// sample_text() to fill.
Puzzle sample_puzzle() {
  std::string givens = SOLUTION;
  for (unsigned p = 0; p < 81; ++p)
    if (p % 4) givens[p] = '_';
  return Puzzle(givens.c_str());
}

// Bit n stands for number n, so cell 1 is written as 27 and cell 80 as 123456789; the refused
// cases look for these texts. Cell 1 is filled and cell 80 is a given in the sample, and the
// reader accepts notes there too.
Notes sample_notes() {
  Notes notes;
  notes.set(1, (1u << 2) | (1u << 7));
  notes.set(80, ZiforaPlugin::NOTE_BITS);
  return notes;
}

std::string sample_text() {
  Puzzle puzzle = sample_puzzle();
  puzzle.set(1, 2);
  // The solution has 3 here, and 9 repeats the given in cell 8 of the same row: numbers the player
  // entered may break the rules, though givens may not.
  puzzle.set(2, 9);
  puzzle.toggle_mark(2);
  return ZiforaPlugin::write_game_text(puzzle, sample_notes(), 17, 754);
}

// The new form cut after the time line, with today's header kept new.
std::string first_form() {
  const std::string text = sample_text();
  // Drops everything from the solved line on. The header still says 3, so a caller that wants a
  // readable text must replace it.
  return text.substr(0, text.find("solved "));
}

bool read(const std::string& text, SavedGame& game) {
  // The length is passed along because one refused case holds a NUL, where a C string would end
  // early.
  return ZiforaPlugin::read_game_text(text.data(), text.size(), game);
}

TEST(GameText, ReadsBackWhatItWrites) {
  const std::string text = sample_text();
  SavedGame game;
  ASSERT_TRUE(read(text, game));
  // Writing the result again compares the whole game at once; the checks below name single values
  // to make a failure easier to place.
  EXPECT_EQ(ZiforaPlugin::write_game_text(game.puzzle, game.notes, game.cursor, game.seconds),
            text);
  EXPECT_EQ(game.puzzle.get(2), 9u);
  EXPECT_TRUE(game.puzzle.marked(2));
  EXPECT_TRUE(game.notes == sample_notes());
  EXPECT_EQ(unsigned(game.cursor), 17u);
  EXPECT_EQ(game.seconds, 754u);
}

// Today's form, written before solving and history were kept, loads as
// an unsolved game without history.
TEST(GameText, ReadsTodaysFormAsAGameWithoutHistory) {
  std::string text = first_form();
  // The header with its line feed is 14 characters long, the same in the three forms.
  text.replace(0, 14, "Zifora game 1\n");
  SavedGame game;
  // Set beforehand so that the check below shows the reader clearing it, not a default left in
  // place.
  game.solved = true;
  ASSERT_TRUE(read(text, game));
  EXPECT_EQ(game.puzzle.get(2), 9u);
  EXPECT_EQ(game.seconds, 754u);
  EXPECT_FALSE(game.solved);
  EXPECT_EQ(game.mistakes, 0u);
  EXPECT_TRUE(game.steps.empty());
}

// The second form, without the game line, loads as a game of no known
// identity nor day.
TEST(GameText, ReadsTheSecondFormWithoutIdentity) {
  std::string text = sample_text();
  text.replace(0, 14, "Zifora game 2\n");
  // Takes out the 9 characters of the line with its line feed. The header cannot match, as it has
  // no "game 0".
  text.replace(text.find("game 0 -\n"), 9, "");
  SavedGame game;
  // A value other than 0, so that the reader has to reset it.
  game.id = 7;
  ASSERT_TRUE(read(text, game)) << text;
  EXPECT_EQ(game.id, 0u);
  EXPECT_EQ(game.day, ZiforaPlugin::NO_DAY);
  EXPECT_EQ(game.seconds, 754u);
}

// Solved, mistakes, the hints' numbers and the whole history come back.
TEST(GameText, KeepsTheSolveTheHintsAndTheHistory) {
  ZiforaPlugin::PlayState play;
  std::string givens = SOLUTION;
  // Just two cells are left open, so the two numbers entered below solve the board; the reader
  // refuses solved 1 on an unsolved one.
  givens[0] = givens[1] = '_';
  play.puzzle = Puzzle(givens.c_str());
  // Called after the puzzle is set, so that the history begins from this board.
  play.new_game();
  play.game.toggle_note(0, 4);
  play.game.enter(0, 1, true);
  play.game.enter(1, 2, true);
  play.game.toggle_mark(1);
  // Four changes with the last one undone leave 3 steps to undo and 1 to redo, the "history 3 1"
  // looked for below. The undone mark leaves the board solved.
  play.game.undo();
  play.hint_numbers[0] = 1;
  play.solved = true;
  play.mistakes = 3;
  // Written in hexadecimal without leading zeros; "01" is among the refused cases.
  play.game_id = 0x5f3a1c2b4d6e7;
  play.game_day = ZiforaPlugin::day_number(2027, 1, 4);
  const std::string text = ZiforaPlugin::write_game_text(ZiforaPlugin::saved_game(play, 0));
  EXPECT_NE(text.find("\nsolved 1\nmistakes 3\nhints 1000"), std::string::npos) << text;
  EXPECT_NE(text.find("\ngame 5f3a1c2b4d6e7 2027-01-04\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nhistory 3 1\n"), std::string::npos) << text;
  SavedGame game;
  ASSERT_TRUE(read(text, game)) << text;
  ZiforaPlugin::PlayState again;
  ZiforaPlugin::continue_game(again, game);
  EXPECT_TRUE(again.solved);
  EXPECT_EQ(again.mistakes, 3u);
  EXPECT_EQ(again.game_id, play.game_id);
  EXPECT_EQ(again.game_day, play.game_day);
  EXPECT_EQ(again.hint_numbers[0], 1);
  EXPECT_EQ(again.game.undo_steps(), 3u);
  EXPECT_EQ(again.game.redo_steps(), 1u);
  EXPECT_TRUE(again.game.redo());
  EXPECT_TRUE(again.puzzle.marked(1));
  // Four undos: the three steps that were saved as done, and the mark that redo has just put back.
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(again.game.undo());
  EXPECT_FALSE(again.game.can_undo());
  EXPECT_TRUE(again.game.notes().empty());
  EXPECT_EQ(again.puzzle.get(0), 0u);
  // game is still what the reader filled in, as play went on in again; its text must match to the
  // last character.
  EXPECT_EQ(ZiforaPlugin::write_game_text(game), text);
}

TEST(GameText, KeepsMarksOfAnUntouchedPuzzle) {
  Puzzle puzzle = sample_puzzle();
  // The numbers equal the givens here, so a writer that shortened the line to the givens alone
  // would lose this mark.
  puzzle.toggle_mark(5);
  SavedGame game;
  ASSERT_TRUE(read(ZiforaPlugin::write_game_text(puzzle, Notes(), 0, 0), game));
  EXPECT_TRUE(game.puzzle.marked(5));
  EXPECT_STREQ(game.puzzle.get_dump(), puzzle.get_dump());
}

TEST(GameText, TakesThePuzzleLineWithTheGivensAlone) {
  std::string text = sample_text();
  const std::size_t start = text.find("puzzle ") + 7;
  // The line holds givens, numbers and marks, 89 characters each, with a colon between them: 81
  // cells and 8 separators. The 180 characters erased are the last two parts with their colons, 2
  // * (1 + 89).
  text.erase(start + 89, 180);
  SavedGame game;
  ASSERT_TRUE(read(text, game));
  EXPECT_STREQ(game.puzzle.get_dump(), sample_puzzle().get_dump());
}

// Changes the first match only: the carriage return case alters just the header's line end, and
// "_" to "0" one empty cell. A pattern that no longer occurs stops the program, so a case cannot
// go on without its change.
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
  // Start of the numbers part: 7 skips "puzzle " and 90 the givens with their colon. Subtracting
  // 90 again gives the same cell among the givens. The case that breaks a rule changes cell 4 to 1
  // in both parts, as changing one alone would be refused for the mismatch.
  const std::size_t numbers = text.find("puzzle ") + 7 + 90;
  // Limits are tried at the first value beyond them: cursor 81 for cells 0 to 80, time 4294967296
  // for 32 bits, and an identity of 17 hexadecimal digits, which is 2 to the power of 64.
  const RefusedCase cases[] = {
      {"empty", ""},
      {"header only", "Zifora game 3\n"},
      {"other version", replaced("game 3", "game 4")},
      {"today's form with the lines of the new", replaced("game 3", "game 1")},
      {"the second form with the game line", replaced("game 3", "game 2")},
      {"game line missing", replaced("game 0 -\n", "")},
      {"identity with a leading zero", replaced("game 0 -", "game 01 -")},
      {"identity not hexadecimal", replaced("game 0 -", "game 1g -")},
      {"identity beyond 64 bits", replaced("game 0 -", "game 10000000000000000 -")},
      {"day not a date", replaced("game 0 -", "game 1 2027-02-30")},
      {"day missing", replaced("game 0 -", "game 1")},
      {"the new form without its lines", first_form()},
      {"solved not 0 or 1", replaced("solved 0", "solved 2")},
      {"solved on an unsolved board", replaced("solved 0", "solved 1")},
      {"mistakes negative", replaced("mistakes 0", "mistakes -1")},
      {"hints one short", replaced("hints 0", "hints ")},
      {"hint not a digit", replaced("hints 0", "hints x")},
      {"history missing", replaced("history 0 0\n", "")},
      {"history with a step it does not have", replaced("history 0 0", "history 1 0")},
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
    // Values that differ from the sample's 17 and 754, so a reader that stored fields before it
    // had checked the whole text would show. The case with a line after the last fails once
    // everything else has been read.
    game.cursor = 3;
    game.seconds = 9;
    EXPECT_FALSE(read(c.text, game));
    EXPECT_EQ(unsigned(game.cursor), 3u);
    EXPECT_EQ(game.seconds, 9u);
    EXPECT_TRUE(game.notes.empty());
  }
}

// A history that cannot have led to the board makes the file damaged.
TEST(GameText, RefusesAHistoryThatDoesNotFit) {
  ZiforaPlugin::PlayState play;
  play.puzzle = sample_puzzle();
  play.new_game();
  // No notes exist to be removed, so the step holds this one cell.
  play.game.enter(1, 2, true);  // cell 1: 0x0000 to 0x0800
  const std::string text = ZiforaPlugin::write_game_text(ZiforaPlugin::saved_game(play, 0));
  // The last field reads as cell 01, 0000 before and 0800 after. The number sits from bit 10 up,
  // so 2 gives 0x0800. In the cases below 0c00 is a 3 where the board has 2, 3c00 is 15, and cell
  // 51 is 81 in decimal.
  const std::string step = "step 00000000000 00000000000 0100000800\n";
  ASSERT_NE(text.find("history 1 0\n" + step), std::string::npos) << text;
  SavedGame game;
  // The unchanged text must load, or the refusals below would prove nothing about the step.
  ASSERT_TRUE(read(text, game));
  // Works on a fresh copy at each call and replaces the step with its line feed. An empty text
  // thus removes the line, while the history line goes on announcing one step.
  auto with_step = [&](const std::string& other) {
    std::string t = text;
    return t.replace(t.find(step), step.size(), other);
  };
  const RefusedCase cases[] = {
      {"a number beyond 9 before", with_step("step 00000000000 00000000000 013c000800\n")},
      {"a cell beyond the board", with_step("step 00000000000 00000000000 5100000800\n")},
      {"not the board after", with_step("step 00000000000 00000000000 0100000c00\n")},
      {"a given changed", with_step("step 00000000000 00000000000 0000000800\n")},
      {"no change", with_step("step 00000000000 00000000000\n")},
      {"upper-case digits", with_step("step 00000000000 00000000000 0100000A00\n")},
      {"a trial with number 12", with_step("step 00000000000 00000000c03 0100000800\n")},
      {"a step missing", with_step("")},
      {"a step too many", with_step(step + step)},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(read(c.text, game));
  }
}

class GameFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the final name into it.
    char name[] = "/tmp/zifora-gamefile-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    dir = name;
    path = dir + "/zifora-game";
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  // Static and given a full path, so the cases' lambdas can call it without capturing the fixture.
  static void put(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::string dir;
  std::string path;
};

// make creates at path whatever the case is about, or nothing; status is what read_game_file()
// must then report.
struct FileCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  KeptState status;
};

// Only a regular file holding a game is read; nothing else changes the game.
TEST_F(GameFile, StatusOfWhatLiesAtTheName) {
  // The fifo has no writer, so a plain blocking open would hang the test. /proc/self/mem can be
  // opened, but reading from its start fails, since no memory is mapped at address 0; that gives a
  // read error even when the tests run as root.
  const FileCase cases[] = {
      {"missing", [](const std::string&) {}, KeptState::MISSING},
      {"a game", [](const std::string& p) { put(p, sample_text()); }, KeptState::READ},
      {"cut short", [](const std::string& p) { put(p, sample_text().substr(0, 40)); },
       KeptState::DAMAGED},
      {"too large",
       [](const std::string& p) {
         // The padding alone reaches the limit, so the file is over it by the length of the
         // sample. The size counts as damage, not as a read error.
         put(p, sample_text() + std::string(ZiforaPlugin::GAME_FILE_MAX, ' '));
       },
       KeptState::DAMAGED},
      {"directory", [](const std::string& p) { mkdir(p.c_str(), 0700); }, KeptState::NOT_A_FILE},
      {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, KeptState::NOT_A_FILE},
      {"read error", [](const std::string& p) { symlink("/proc/self/mem", p.c_str()); },
       KeptState::UNREADABLE},
      {"link to a game",
       [](const std::string& p) {
         // The real file lies beside path, so TearDown removes it, not the clearing before each
         // case.
         put(p + "-real", sample_text());
         symlink((p + "-real").c_str(), p.c_str());
       },
       KeptState::READ},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, be it file, directory or fifo. A link is removed itself
    // and its target stays.
    std::system(("rm -rf '" + path + "'").c_str());
    c.make(path);
    SavedGame game;
    const ZiforaPlugin::KeptRead read_back = ZiforaPlugin::read_game_file(path.c_str(), game);
    const std::string& error = read_back.error;
    EXPECT_EQ(read_back.state, c.status);
    const bool read = c.status == KeptState::READ;
    // 754 comes from the sample; 0 shows that a failed read left the new game as it was.
    EXPECT_EQ(game.seconds, read ? 754u : 0u);
    // A missing file is the normal state before the first save, so no message is asked for; the
    // other failures must name the path.
    if (!read && c.status != KeptState::MISSING) {
      EXPECT_NE(error.find(path), std::string::npos) << error;
    }
  }
}

}  // namespace
