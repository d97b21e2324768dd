// The rules of play: key sequences on a board and the state it hands out.
#include "game/board_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/gamefile.h"
#include "screen/style.h"

namespace {

using namespace ZiforaPlugin;

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// The solution with these cells open.
std::string givens_without(const std::vector<int>& open) {
  std::string givens = SOLUTION;
  for (int p : open) givens[p] = '_';
  return givens;
}

// The first row open, and cell 9 below it: cell 0 may hold 1 or 4 (the
// solution has 1), every other cell of the row one number.
const std::string FIRST_ROW_OPEN = givens_without({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
// The centre cell open: 1 solves it.
const std::string ONE_OPEN = givens_without({40});

// One character a key: ^ v < > the arrows, 0-9 the digits, R G Y the colour
// keys, i Info, u undo, r redo, h hint, o OK, x any other key; spaces part groups.
std::vector<BoardKey> keys_of(const std::string& text) {
  static const std::map<char, BoardKey> KEYS = {
      {'^', BoardKey::UP},     {'v', BoardKey::DOWN}, {'<', BoardKey::LEFT},
      {'>', BoardKey::RIGHT},  {'R', BoardKey::RED},  {'G', BoardKey::GREEN},
      {'Y', BoardKey::YELLOW}, {'i', BoardKey::INFO}, {'u', BoardKey::UNDO},
      {'r', BoardKey::REDO},   {'h', BoardKey::HINT}, {'o', BoardKey::OK},
      {'x', BoardKey::OTHER}};
  std::vector<BoardKey> keys;
  for (char c : text) {
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      keys.push_back(digit_key(unsigned(c - '0')));
      continue;
    }
    const auto key = KEYS.find(c);
    EXPECT_NE(key, KEYS.end()) << "no key '" << c << "'";
    if (key != KEYS.end()) keys.push_back(key->second);
  }
  return keys;
}

const char* untranslated(const char* phrase) { return phrase; }

// A board on the screen: the controller over a game, a clock in
// milliseconds, and a screen that paints after every key.
struct Screen {
  explicit Screen(const std::string& givens, BoardController::Translate translate = untranslated)
      : controller(make_controller(std::move(translate))) {
    play.puzzle = Zifora::Puzzle(givens.c_str());
    play.new_game();
  }

  // A game read back from its file, as the plugin starts it.
  explicit Screen(const SavedGame& saved) : controller(make_controller(untranslated)) {
    continue_game(play, saved);
  }

  // The board closed and opened again: a new controller on the same game.
  void reopen() {
    controller = make_controller(untranslated);
    controller->opened(now);
  }

  std::unique_ptr<BoardController> make_controller(BoardController::Translate translate) {
    return std::make_unique<BoardController>(play, setup, std::move(translate),
                                             [this] { return waiting; });
  }

  // The keys, each painted as the game screen does; the last key's action.
  BoardAction press(const std::string& keys) {
    BoardAction action = BoardAction::NONE;
    for (BoardKey key : keys_of(keys)) {
      action = controller->key(key, now);
      if (action == BoardAction::NEW_PUZZLE) ++new_puzzles;
      if (action != BoardAction::NONE) paint();
    }
    return action;
  }

  BoardState paint() {
    last = controller->state(now);
    controller->painted();
    return last;
  }

  PlayState play;
  SetupData setup;
  bool waiting = false;
  uint64_t now = 0;
  int new_puzzles = 0;
  BoardState last;
  std::unique_ptr<BoardController> controller;
};

// A cell as two characters: its number or '.', then its colour: '.' plain,
// g given, m marked, e error, a ambiguous, h highlighted, # what a hint rests
// on, * what it changes.
std::string cell_text(const BoardState& state, unsigned pos) {
  static const char COLOURS[CELL_STATES + 1] = ".gmeah#*";
  const unsigned number = state.cells[pos].number;
  return std::string(1, number ? char('0' + number) : '.') + COLOURS[cell_state(state, pos)];
}

// The cursor's row, its cells apart.
std::string row_text(const BoardState& state) {
  std::string text;
  const unsigned row = state.cursor / 9;
  for (unsigned p = row * 9; p < row * 9 + 9; ++p)
    text += (text.empty() ? "" : " ") + cell_text(state, p);
  return text;
}

// The small digits in the cursor's cell.
std::string small_digits_text(const BoardState& state) {
  std::string text;
  for (unsigned n = 1; n <= 9; ++n)
    if (state.small_digits[state.cursor] & (1u << n)) text += char('0' + n);
  return text;
}

const char* const EMPTY_ROW = ".. .. .. .. .. .. .. .. ..";

struct PlayCase {
  const char* name;
  const char* keys;
  unsigned cursor;
  const char* row;    // the cursor's row; null: not checked
  const char* notes;  // the small digits in the cursor's cell; null: not checked
  const char* status;
};

// The cursor starts on cell 0; the look is modern (a status line); the
// highlight is on, so a cell with the cursor's number is highlighted.
const PlayCase PLAY_CASES[] = {
    {"nothing pressed", "", 0, EMPTY_ROW, "", "0:00 · Difficulty: easy"},
    {"up and left stop at the edges", "^^<<", 0, EMPTY_ROW, nullptr, nullptr},
    {"right stops at the edge, no wrap", ">>>>>>>>>>", 8, EMPTY_ROW, nullptr, nullptr},
    {"down stops at the edge, no wrap", "vvvvvvvvvv", 72, nullptr, nullptr, nullptr},
    {"right and down", ">>v", 11, ".. 5g 6g 7g 8g 9g 1g 2g 3g", nullptr, nullptr},
    {"a digit enters a number", "1", 0, "1a .. .. .. .. .. .. .. ..", nullptr, nullptr},
    {"a number breaking a rule is an error", ">5", 1, ".. 5e .. .. .e .. .. .. ..", nullptr,
     nullptr},
    {"0 empties the cell", "10", 0, EMPTY_ROW, nullptr, nullptr},
    {"a given takes no number", "vv5", 18, "7g 8g 9g 1g 2g 3g 4g 5g 6g", nullptr, nullptr},
    {"the cursor's number highlights the others", "v5", 9, "5e 5h 6g 7g 8g 9g 1g 2g 3g", nullptr,
     nullptr},
    {"red enters the first possible number", "R", 0, "1a .. .. .. .. .. .. .. ..", nullptr,
     nullptr},
    {"red enters the next possible number", "RR", 0, "4a .. .. .e .. .. .. .. ..", nullptr,
     nullptr},
    {"red after the last empties", "RRR", 0, EMPTY_ROW, nullptr, nullptr},
    {"green marks", "1G", 0, "1m .. .. .. .. .. .. .. ..", nullptr, nullptr},
    {"green again unmarks", "1GG", 0, "1a .. .. .. .. .. .. .. ..", nullptr, nullptr},
    {"yellow jumps to the most constrained free cell", "Y", 1, nullptr, nullptr, nullptr},
    {"yellow searches on from the cursor", "YY", 2, nullptr, nullptr, nullptr},
    {"notes mode shows in the status line", "i", 0, EMPTY_ROW, "",
     "Notes   0:00 · Difficulty: easy"},
    {"digits in notes mode toggle notes", "i 151", 0, EMPTY_ROW, "5", nullptr},
    {"0 in notes mode clears the notes", "i 15 0", 0, EMPTY_ROW, "", nullptr},
    {"info again ends notes mode", "i 1 i 4", 0, "4a .. .. .e .. .. .. .. ..", "",
     "0:00 · Difficulty: easy"},
    {"a number leaves its row's notes", "i 4 i > 4 <", 0, ".. 4e .. .e .. .. .. .. ..", "",
     nullptr},
    {"no notes in a filled cell", "1 i 5", 0, "1a .. .. .. .. .. .. .. ..", "", nullptr},
    {"undo takes back the last change", "1>2 u", 1, "1a .. .. .. .. .. .. .. ..", nullptr, nullptr},
    {"undo leaves the cursor where it is", "1>2 uu", 1, EMPTY_ROW, nullptr, nullptr},
    {"undo with nothing to undo", "u", 0, EMPTY_ROW, nullptr, nullptr},
    {"redo does it again", "1>2 uu r", 1, "1a .. .. .. .. .. .. .. ..", nullptr, nullptr},
    {"a change after undo drops the redo", "1>2 uu < 4 r", 0, "4a .. .. .e .. .. .. .. ..", nullptr,
     nullptr},
    {"the hint's first press shows the step", "h", 0, ".* .. .. .. .. .. .. .. ..", "1",
     "0:00 · Hidden single in box 1: 1 in row 1, column 1"},
    {"the hint's second press applies it, certain", "hh", 0, "1. .. .. .. .. .. .. .. ..", nullptr,
     "0:00 · Difficulty: easy"},
    {"the hint's number typed again is certain", "hh u 1", 0, "1. .. .. .. .. .. .. .. ..", nullptr,
     nullptr},
    {"another number where the hint placed one is not", "hh 4", 0, "4a .. .. .e .. .. .. .. ..",
     nullptr, nullptr},
    {"a change in between ends the hint", "h > 3 <", 0, nullptr, nullptr,
     "0:00 · Difficulty: easy"},
    {"the wrong-number hint moves the cursor", "4 >>> h", 0, "4# .. .. .e .. .. .. .. ..", nullptr,
     "0:00 · Wrong number in row 1, column 1"},
    {"the wrong-number hint's second press takes the number out", "4 >>> hh", 0, EMPTY_ROW, nullptr,
     "0:00 · Difficulty: easy"},
    {"undo brings the wrong number back", "4 >>> hh u", 0, "4a .. .. .e .. .. .. .. ..", nullptr,
     nullptr},
    {"the next hint goes on from there", "4 >>> hhh", 0, ".* .. .. .. .. .. .. .. ..", "1",
     "0:00 · Hidden single in box 1: 1 in row 1, column 1"},
    {"and is applied on its second press", "4 >>> hhhh", 0, "1. .. .. .. .. .. .. .. ..", nullptr,
     "0:00 · Difficulty: easy"},
    {"OK does nothing on an unsolved board", "o", 0, EMPTY_ROW, nullptr, nullptr},
};

TEST(BoardController, KeysOfPlay) {
  for (const PlayCase& c : PLAY_CASES) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    Screen screen(FIRST_ROW_OPEN);
    screen.press(c.keys);
    const BoardState state = screen.controller->state(screen.now);
    EXPECT_EQ(state.cursor, c.cursor);
    if (c.row) {
      EXPECT_EQ(row_text(state), c.row);
    }
    if (c.notes) {
      EXPECT_EQ(small_digits_text(state), c.notes);
    }
    if (c.status) {
      EXPECT_EQ(state.status, c.status);
    }
    EXPECT_EQ(state.message, "");
  }
}

// A game that a new puzzle, a saved one, today's or Reset would lose: one
// the player has changed and not solved.
TEST(BoardController, AGameInProgressIsOneWithChangesAndUnsolved) {
  const struct {
    const char* name;
    const std::string& givens;
    const char* keys;  // with the cursor on cell 40
    bool in_progress;
  } cases[] = {
      {"untouched", FIRST_ROW_OPEN, "", false},
      {"moved only", FIRST_ROW_OPEN, "^^<", false},
      {"a number", FIRST_ROW_OPEN, "^^^^ 1", true},
      {"a number taken back", FIRST_ROW_OPEN, "^^^^ 1 u", false},
      {"a number emptied again", FIRST_ROW_OPEN, "^^^^ 1 0", false},
      {"a note", FIRST_ROW_OPEN, "^^^^ i 4", true},
      {"a mark on a given", FIRST_ROW_OPEN, "G", true},
      {"a hint shown", FIRST_ROW_OPEN, "h", false},
      {"a hint applied", FIRST_ROW_OPEN, "hh", true},
      {"solved", ONE_OPEN, "1", false},
      {"a full grid loaded", SOLUTION, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(c.givens);
    screen.play.curr = 40;
    screen.press(c.keys);
    EXPECT_EQ(screen.controller->game_in_progress(), c.in_progress);
  }
}

// What STATUS tells: the steps undo and redo can take, and the solve.
TEST(BoardController, TheHistoryCountsTheStepsBothWays) {
  const struct {
    const char* keys;
    std::size_t undo, redo;
  } cases[] = {
      {"", 0, 0},         {"1>2", 2, 0},      {"1>2 u", 1, 1}, {"1>2 uu", 0, 2}, {"1>2 uuu", 0, 2},
      {"1>2 uu r", 1, 1}, {"1>2 uu 4", 1, 0}, {"hh", 1, 0},    {"i 45 G", 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Screen screen(FIRST_ROW_OPEN);
    screen.press(c.keys);
    EXPECT_EQ(screen.play.game.undo_steps(), c.undo);
    EXPECT_EQ(screen.play.game.redo_steps(), c.redo);
    EXPECT_FALSE(screen.play.solved);
  }
}

// Closed and opened again, or VDR restarted between two runs of keys: the
// game goes on as if nothing happened, undo, redo and the hints' numbers too.
TEST(BoardController, TheGameGoesOnAfterARestart) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"1>2", "uu"}, {"1>2 uu", "r"},      {"1>2 uu", "rr"},     {"hh u", "1"},
      {"hh", "u"},   {"i 14 i RR", "u R"}, {"i 14 i RR u", "R"}, {"G >5 u", "r u u"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " | " + c.after);
    Screen straight(FIRST_ROW_OPEN);
    straight.press(std::string(c.before) + c.after);
    Screen first(FIRST_ROW_OPEN);
    first.press(c.before);
    const std::string text = write_game_text(saved_game(first.play, 0));
    SavedGame saved;
    ASSERT_TRUE(read_game_text(text.data(), text.size(), saved)) << text;
    Screen restarted(saved);
    restarted.press(c.after);
    EXPECT_EQ(row_text(restarted.paint()), row_text(straight.paint()));
    EXPECT_EQ(write_game_text(saved_game(restarted.play, 0)),
              write_game_text(saved_game(straight.play, 0)));
  }
}

// "Mark errors" by solution: a number not the solution's is wrong at once;
// each entry of one counts a mistake, shown in the status line. Cell 0
// may hold 1 or 4; the solution has 1.
TEST(BoardController, NumbersAgainstTheSolutionCountMistakes) {
  const struct {
    const char* name;
    int32_t mark_errors;
    const char* keys;
    const char* row;
    uint32_t mistakes;
    const char* status;
  } cases[] = {
      {"the solution's number", MARK_SOLUTION, "1", "1a .. .. .. .. .. .. .. ..", 0,
       "0:00 · Mistakes: 0 · Difficulty: easy"},
      {"another number", MARK_SOLUTION, "4", "4e .. .. .e .. .. .. .. ..", 1,
       "0:00 · Mistakes: 1 · Difficulty: easy"},
      {"by the rules only", 1, "4", "4a .. .. .e .. .. .. .. ..", 1, "0:00 · Difficulty: easy"},
      {"not marked", 0, "4", "4a .. .. .. .. .. .. .. ..", 1, "0:00 · Difficulty: easy"},
      {"entered again after undo", MARK_SOLUTION, "4 u 4", "4e .. .. .e .. .. .. .. ..", 2,
       nullptr},
      {"undo takes none back", MARK_SOLUTION, "4 u", EMPTY_ROW, 1, nullptr},
      {"redo is no new entry", MARK_SOLUTION, "4 u r", "4e .. .. .e .. .. .. .. ..", 1, nullptr},
      {"Red's wrong number", MARK_SOLUTION, "RR", "4e .. .. .e .. .. .. .. ..", 1, nullptr},
      {"a note is no entry", MARK_SOLUTION, "i 4", EMPTY_ROW, 0, nullptr},
      {"emptied", MARK_SOLUTION, "4 0", EMPTY_ROW, 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen(FIRST_ROW_OPEN);
    screen.setup.mark_errors = c.mark_errors;
    screen.press(c.keys);
    const BoardState state = screen.paint();
    EXPECT_EQ(row_text(state), c.row);
    EXPECT_EQ(screen.play.mistakes, c.mistakes);
    if (c.status) {
      EXPECT_EQ(state.status, c.status);
    }
  }
}

// Keys that act and those that do not: only those that act repaint.
TEST(BoardController, OnlyKeysThatActAskForAPaint) {
  const struct {
    const char* keys;
    BoardAction action;
  } cases[] = {
      {"^", BoardAction::PAINT}, {"R", BoardAction::PAINT}, {"5", BoardAction::PAINT},
      {"u", BoardAction::PAINT}, {"o", BoardAction::NONE},  {"x", BoardAction::NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Screen screen(FIRST_ROW_OPEN);
    EXPECT_EQ(screen.press(c.keys), c.action);
  }
}

TEST(BoardController, NoPlayWhileANewPuzzleIsMade) {
  Screen screen(FIRST_ROW_OPEN);
  screen.waiting = true;
  EXPECT_EQ(screen.press("1"), BoardAction::NONE);
  EXPECT_EQ(screen.press(">"), BoardAction::NONE);
  const BoardState state = screen.paint();
  EXPECT_EQ(state.message, "Generating…");
  EXPECT_EQ(state.cursor, 0u);
  EXPECT_EQ(row_text(state), EMPTY_ROW);
  screen.waiting = false;
  screen.press("1");
  EXPECT_EQ(screen.last.message, "");
  EXPECT_EQ(row_text(screen.last), "1a .. .. .. .. .. .. .. ..");
}

// The congratulations once, again on every key of the locked board, until
// OK asks for a new puzzle.
TEST(BoardController, SolvedLocksTheBoardUntilOk) {
  Screen screen(ONE_OPEN);
  screen.play.curr = 40;
  screen.controller->track_time(true, 0);
  screen.now = 65000;
  EXPECT_EQ(screen.press("1"), BoardAction::PAINT);
  EXPECT_EQ(screen.last.message,
            "Congratulations!\nPress OK to start a new puzzle\nSolved in 1:05");
  EXPECT_EQ(screen.controller->state(screen.now).message, "");  // shown once
  screen.press("^ < 5 R G");
  EXPECT_EQ(screen.last.cursor, 40u);
  EXPECT_EQ(screen.last.cells[40].number, 1u);
  EXPECT_NE(screen.last.message, "");
  EXPECT_EQ(screen.press("x"), BoardAction::PAINT);
  EXPECT_NE(screen.last.message, "");
  EXPECT_EQ(screen.new_puzzles, 0);
  EXPECT_EQ(screen.press("o"), BoardAction::NEW_PUZZLE);
  EXPECT_EQ(screen.new_puzzles, 1);
}

// The key help names what each key does once the state is painted: a
// colour key that does nothing then has no label; OK's label stands where
// it starts a new puzzle.
struct KeyHelpCase {
  const char* name;
  const std::string& givens;
  const char* keys;  // pressed with the cursor on cell 40
  bool paint_again;  // one more paint after the keys
  bool waiting;      // a new puzzle is being made
  const char* labels[KEY_COLOURS];
  const char* ok_label;
  BoardAction ok;  // what OK then does
};

const char* const PLAYING[KEY_COLOURS] = {"Try a number", "Mark", "Jump", "Commands"};

const KeyHelpCase KEY_HELP_CASES[] = {
    {"playing", FIRST_ROW_OPEN, "", false, false, {}, "", BoardAction::NONE},
    {"notes mode", FIRST_ROW_OPEN, "i", false, false, {}, "", BoardAction::NONE},
    {"a hint shown", FIRST_ROW_OPEN, "h", false, false, {}, "", BoardAction::NONE},
    {"solved",
     ONE_OPEN,
     "1",
     false,
     false,
     {"", "", "", "Commands"},
     "OK: New puzzle",
     BoardAction::NEW_PUZZLE},
    {"solved, a key shows the message again",
     ONE_OPEN,
     "1 R",
     false,
     false,
     {"", "", "", "Commands"},
     "OK: New puzzle",
     BoardAction::NEW_PUZZLE},
    {"solved, a paint without the message keeps the lock",
     ONE_OPEN,
     "1",
     true,
     false,
     {"", "", "", "Commands"},
     "OK: New puzzle",
     BoardAction::NEW_PUZZLE},
    {"a new puzzle being made",
     FIRST_ROW_OPEN,
     "",
     false,
     true,
     {"", "", "", "Commands"},
     "",
     BoardAction::NONE},
};

TEST(BoardController, TheKeyHelpNamesWhatTheKeysDo) {
  for (const KeyHelpCase& c : KEY_HELP_CASES) {
    SCOPED_TRACE(c.name);
    Screen screen(c.givens);
    screen.play.curr = 40;
    screen.press(c.keys);
    screen.waiting = c.waiting;
    // The state drawn last: after the keys, or painted once more.
    const BoardState state = c.paint_again || !*c.keys ? screen.paint() : screen.last;
    for (int k = 0; k < KEY_COLOURS; k++)
      EXPECT_EQ(state.key_labels[k], c.labels[0] ? c.labels[k] : PLAYING[k]) << k;
    EXPECT_EQ(state.ok_label, c.ok_label);
    const std::array<BoardCell, Zifora::SDIM> cells = state.cells;
    // A hidden colour key changes nothing.
    for (const char* key : {"R", "G", "Y"}) {
      if (!state.key_labels[key[0] == 'R' ? 0 : key[0] == 'G' ? 1 : 2].empty()) continue;
      screen.press(key);
      const BoardState after = screen.controller->state(screen.now);
      EXPECT_EQ(after.cursor, state.cursor) << key;
      for (unsigned p = 0; p < Zifora::SDIM; ++p)
        EXPECT_TRUE(after.cells[p].number == cells[p].number &&
                    after.cells[p].marked == cells[p].marked)
            << key << " " << p;
    }
    EXPECT_EQ(screen.controller->key(BoardKey::OK, screen.now), c.ok);
  }
}

// The message says the time where the screen shows it, whatever the look.
TEST(BoardController, TheMessageSaysTheTimeWhereItIsShown) {
  struct Case {
    int look;
    bool time_shown;
    const char* message;
  };
  const Case cases[] = {
      {LOOK_MODERN, true, "Congratulations!\nPress OK to start a new puzzle\nSolved in 0:00"},
      {LOOK_CLASSIC, true, "Congratulations!\nPress OK to start a new puzzle\nSolved in 0:00"},
      {LOOK_MODERN, false, "Congratulations!\nPress OK to start a new puzzle"},
      {LOOK_CLASSIC, false, "Congratulations!\nPress OK to start a new puzzle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.look) + (c.time_shown ? " time shown" : " no time"));
    Screen screen(ONE_OPEN);
    screen.setup.look = c.look;
    screen.controller->show_time(c.time_shown);
    screen.play.curr = 40;
    screen.press("1");
    EXPECT_EQ(screen.last.message, c.message);
  }
}

// The lock outlasts the message: a paint without it keeps the board locked.
TEST(BoardController, APaintAfterTheMessageKeepsTheLock) {
  Screen screen(ONE_OPEN);
  screen.play.curr = 40;
  screen.press("1");
  screen.paint();
  screen.press("^");
  EXPECT_EQ(screen.last.cursor, 40u);
  EXPECT_TRUE(screen.play.solved);
}

// What happens to a solved game after the congratulations: the board
// painted again, closed and opened (a new controller on the same game),
// a command of the command menu, or VDR restarted (the game file read back).
enum class After { PAINT, REOPEN, UNDO, HINT, FILL_NOTES, RESET, RESTART };

struct SolvedCase {
  const char* name;
  After after;
  bool solved;          // still solved and locked
  const char* message;  // the first paint's message afterwards
};

const char* const CONGRATULATIONS =
    "Congratulations!\nPress OK to start a new puzzle\nSolved in 0:00";

const SolvedCase SOLVED_CASES[] = {
    {"painted again", After::PAINT, true, ""},
    {"the board reopened", After::REOPEN, true, CONGRATULATIONS},
    {"undo from the command menu", After::UNDO, true, ""},
    {"a hint from the command menu", After::HINT, true, ""},
    {"notes filled in from the command menu", After::FILL_NOTES, true, ""},
    {"reset plays it again", After::RESET, false, ""},
    {"VDR restarted", After::RESTART, true, CONGRATULATIONS},
};

TEST(BoardController, ASolvedGameStaysSolved) {
  for (const SolvedCase& c : SOLVED_CASES) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_unique<Screen>(ONE_OPEN);
    screen->play.curr = 40;
    screen->press("1");
    switch (c.after) {
      case After::PAINT:
        screen->paint();
        break;
      case After::REOPEN:
        screen->reopen();
        break;
      case After::UNDO:
        screen->controller->command(GameCommand::UNDO, 0);
        break;
      case After::HINT:
        screen->controller->command(GameCommand::HINT, 0);
        break;
      case After::FILL_NOTES:
        screen->controller->command(GameCommand::FILL_NOTES, 0);
        break;
      case After::RESET:
        screen->controller->command(GameCommand::RESET, 0);
        break;
      case After::RESTART: {
        const PlayState& play = screen->play;
        const std::string text = write_game_text(saved_game(play, screen->now));
        SavedGame saved;
        ASSERT_TRUE(read_game_text(text.data(), text.size(), saved)) << text;
        screen = std::make_unique<Screen>(saved);
        screen->reopen();
        break;
      }
    }
    EXPECT_EQ(screen->play.solved, c.solved);
    const BoardState state = screen->paint();
    EXPECT_EQ(state.message, c.message);
    EXPECT_EQ(state.ok_label, c.solved ? "OK: New puzzle" : "");
    EXPECT_EQ(state.key_labels[0], c.solved ? "" : "Try a number");
    EXPECT_EQ(state.cells[40].number, c.solved ? 1u : 0u);
    // Keys leave a locked board as it is, and OK starts a new puzzle.
    screen->press("^ 5");
    EXPECT_EQ(screen->last.cursor, c.solved ? 40u : 31u);
    EXPECT_EQ(screen->controller->key(BoardKey::OK, 0),
              c.solved ? BoardAction::NEW_PUZZLE : BoardAction::NONE);
  }
}

// A new puzzle that is solved at once (every cell given) locks the board again.
TEST(BoardController, ANewPuzzleSolvedAtOnceLocksAgain) {
  Screen screen(ONE_OPEN);
  screen.play.curr = 40;
  screen.press("1 o");
  screen.play.puzzle = Zifora::Puzzle(SOLUTION.c_str());
  screen.play.new_game();
  screen.controller->check_solved(screen.now);
  EXPECT_NE(screen.paint().message, "");
  screen.press("^");
  EXPECT_EQ(screen.last.cursor, 40u);
}

// A loaded full grid is solved, but free until a key the board acts on.
TEST(BoardController, AFullGridLocksAtTheFirstKeyThatActs) {
  Screen screen(SOLUTION);
  screen.play.curr = 40;
  EXPECT_EQ(screen.paint().message, "");
  EXPECT_EQ(screen.press("o"), BoardAction::NONE);
  screen.press("Y");
  EXPECT_EQ(screen.last.cursor, 40u);
  EXPECT_NE(screen.last.message, "");
}

enum class Event { SHOW, HIDE, SOLVE };

struct TimeStep {
  uint64_t at;
  Event event;
};

struct TimeCase {
  const char* name;
  std::vector<TimeStep> steps;
  uint64_t read_at;
  const char* time;
};

// The screen tells after every key whether the board is shown.
const TimeCase TIME_CASES[] = {
    {"never shown", {}, 9000, "0:00"},
    {"shown", {{0, Event::SHOW}}, 5999, "0:05"},
    {"shown, then hidden", {{0, Event::SHOW}, {3000, Event::HIDE}}, 10000, "0:03"},
    {"shown again", {{0, Event::SHOW}, {2000, Event::HIDE}, {5000, Event::SHOW}}, 9000, "0:06"},
    {"stops when solved", {{0, Event::SHOW}, {4000, Event::SOLVE}}, 60000, "0:04"},
    {"an hour", {{0, Event::SHOW}}, 3723000, "1:02:03"},
};

TEST(BoardController, TimeCountsOnlyWhileShownAndUnsolved) {
  for (const TimeCase& c : TIME_CASES) {
    SCOPED_TRACE(c.name);
    Screen screen(ONE_OPEN);
    screen.play.curr = 40;
    for (const TimeStep& step : c.steps) {
      screen.now = step.at;
      if (step.event == Event::SOLVE) screen.press("1");
      screen.controller->track_time(step.event != Event::HIDE, step.at);
    }
    screen.now = c.read_at;
    const std::string status = screen.controller->state(c.read_at).status;
    EXPECT_EQ(status.substr(0, status.find(' ')), c.time);
  }
}

// The status line's clock asks for a repaint once a second, where there is one.
TEST(BoardController, TheClockMovesOnceASecond) {
  Screen screen(ONE_OPEN);
  screen.controller->track_time(true, 0);
  screen.controller->state(0);
  EXPECT_FALSE(screen.controller->clock_moved(999));
  EXPECT_TRUE(screen.controller->clock_moved(1000));
  screen.controller->state(1000);
  EXPECT_FALSE(screen.controller->clock_moved(1500));
  screen.setup.look = LOOK_CLASSIC;  // the look alone does not stop it
  EXPECT_TRUE(screen.controller->clock_moved(5000));
  screen.controller->show_time(false);
  EXPECT_FALSE(screen.controller->clock_moved(5000));
}

struct CommandCase {
  const char* name;
  const char* keys;  // before the command
  GameCommand command;
  const char* row;
  const char* notes;
};

const CommandCase COMMAND_CASES[] = {
    {"undo", "1", GameCommand::UNDO, EMPTY_ROW, ""},
    {"redo", "1u", GameCommand::REDO, "1a .. .. .. .. .. .. .. ..", ""},
    {"fill in all notes", "", GameCommand::FILL_NOTES, EMPTY_ROW, "14"},
    {"clear all notes", "i 12", GameCommand::CLEAR_NOTES, EMPTY_ROW, ""},
    {"reset keeps marks", "1G > 2", GameCommand::RESET, ".m .. .. .. .. .. .. .. ..", nullptr},
    {"hint: the first press", "", GameCommand::HINT, ".* .. .. .. .. .. .. .. ..", nullptr},
    {"notes mode", "", GameCommand::NOTES_MODE, EMPTY_ROW, nullptr},
};

TEST(BoardController, GameCommandsOfTheCommandMenu) {
  for (const CommandCase& c : COMMAND_CASES) {
    SCOPED_TRACE(c.name);
    Screen screen(FIRST_ROW_OPEN);
    screen.press(c.keys);
    screen.controller->command(c.command, screen.now);
    const BoardState state = screen.paint();
    if (c.row) {
      EXPECT_EQ(row_text(state), c.row);
    }
    if (c.notes) {
      EXPECT_EQ(small_digits_text(state), c.notes);
    }
  }
}

TEST(BoardController, CommandsShareTheKeysRules) {
  Screen by_keys(FIRST_ROW_OPEN), by_commands(FIRST_ROW_OPEN);
  by_keys.press("i 1 i hh");
  by_commands.controller->command(GameCommand::NOTES_MODE, 0);
  by_commands.press("1");
  by_commands.controller->command(GameCommand::NOTES_MODE, 0);
  by_commands.controller->command(GameCommand::HINT, 0);
  by_commands.controller->command(GameCommand::HINT, 0);
  EXPECT_EQ(row_text(by_commands.paint()), row_text(by_keys.paint()));
  EXPECT_EQ(by_commands.last.status, by_keys.last.status);
}

TEST(BoardController, ResetClearsMarksWhenSetUpSo) {
  Screen screen(FIRST_ROW_OPEN);
  screen.setup.clear_marks = 1;
  screen.press("1G");
  screen.controller->command(GameCommand::RESET, 0);
  EXPECT_EQ(row_text(screen.paint()), EMPTY_ROW);
}

// What hints placed is forgotten with the puzzle.
TEST(BoardController, ANewGameForgetsTheHintsNumbers) {
  Screen screen(FIRST_ROW_OPEN);
  screen.press("hh");
  EXPECT_EQ(screen.play.hint_numbers[0], 1);
  screen.play.new_game();
  EXPECT_EQ(screen.play.hint_numbers[0], 0);
  EXPECT_EQ(row_text(screen.paint()), "1a .. .. .. .. .. .. .. ..");
}

TEST(BoardController, NoHintCommandWhileANewPuzzleIsMade) {
  Screen screen(FIRST_ROW_OPEN);
  screen.waiting = true;
  screen.controller->command(GameCommand::HINT, 0);
  screen.waiting = false;
  EXPECT_EQ(row_text(screen.paint()), EMPTY_ROW);
}

struct SettingCase {
  const char* name;
  int32_t SetupData::*field;
  int32_t value;
  const char* keys;
  const char* row;
  const char* notes;
};

const SettingCase SETTING_CASES[] = {
    {"errors unmarked", &SetupData::mark_errors, 0, ">5", ".. 5. .. .. .. .. .. .. ..", nullptr},
    {"no highlight", &SetupData::highlight, 0, "v5", "5e 5g 6g 7g 8g 9g 1g 2g 3g", nullptr},
    {"possible numbers as digits", &SetupData::show_possibles_digits, 1, "", EMPTY_ROW, "14"},
    {"notes win over possible numbers", &SetupData::show_possibles_digits, 1, "i 4", EMPTY_ROW,
     "4"},
    {"a number keeps its row's notes", &SetupData::remove_notes, 0, "i 4 i > 4 <", nullptr, "4"},
};

TEST(BoardController, SettingsChangeThePlay) {
  for (const SettingCase& c : SETTING_CASES) {
    SCOPED_TRACE(c.name);
    Screen screen(FIRST_ROW_OPEN);
    screen.setup.*c.field = c.value;
    screen.press(c.keys);
    const BoardState state = screen.paint();
    if (c.row) {
      EXPECT_EQ(row_text(state), c.row);
    }
    if (c.notes) {
      EXPECT_EQ(small_digits_text(state), c.notes);
    }
  }
}

TEST(BoardController, TheStateCarriesTheSettingsThePainterNeeds) {
  Screen screen(FIRST_ROW_OPEN);
  screen.setup.transparency = 130;
  screen.setup.show_possibles_pattern = 1;
  screen.setup.mark_ambiguous = 0;
  const BoardState state = screen.paint();
  EXPECT_EQ(state.transparency, 100);
  EXPECT_TRUE(state.show_possibles_pattern);
  EXPECT_FALSE(state.mark_ambiguous);
  EXPECT_EQ(state.cells[0].possible, (1u << 1) | (1u << 4));
  EXPECT_TRUE(state.cells[9].given == false && state.cells[10].given);
}

// Every text the board shows goes through the translation.
TEST(BoardController, TextsAreTranslated) {
  static const std::map<std::string, std::string> GERMAN = {
      {"Notes", "Notizen"},
      {"Difficulty", "Schwierigkeit"},
      {"easy", "leicht"},
      {"Try a number", "Zahl probieren"},
      {"Mark", "Markieren"},
      {"Jump", "Springen"},
      {"Commands", "Befehle"},
      {"Solved in %s", "Gelöst in %s"},
      {"Congratulations!\nPress OK to start a new puzzle", "Glückwunsch!\nOK: neues Rätsel"},
  };
  const auto german = [](const char* phrase) {
    const auto found = GERMAN.find(phrase);
    return found == GERMAN.end() ? phrase : found->second.c_str();
  };
  Screen screen(ONE_OPEN, german);
  screen.play.curr = 40;
  screen.press("i");
  EXPECT_EQ(screen.last.status, "Notizen   0:00 · Schwierigkeit: leicht");
  const std::array<std::string, KEY_COLOURS> labels = {"Zahl probieren", "Markieren", "Springen",
                                                       "Befehle"};
  EXPECT_EQ(screen.last.key_labels, labels);
  screen.press("i 1");
  EXPECT_EQ(screen.last.message, "Glückwunsch!\nOK: neues Rätsel\nGelöst in 0:00");
}

}  // namespace
