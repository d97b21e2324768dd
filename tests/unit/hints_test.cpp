// The plugin's view of the rating engine: puzzles of a difficulty, their
// rating, and hints on a player's board.
#include "game/boardhint.h"
#include "game/difficulty.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/counter.h"
#include "screen/boardstate.h"

namespace {

using namespace ZiforaPlugin;

// A known full grid.
int solution(int pos) { return (pos / 9 % 3 * 3 + pos / 27 + pos % 9) % 9 + 1; }

// The known grid with these cells open, and the player's numbers in others.
Zifora::Puzzle board(const std::set<int>& open,
                     const std::vector<std::pair<int, int>>& entered = {}) {
  // A '0' makes the cell open; the others become givens. With cell 40 open the known grid lacks (3
  // + 1 + 4) % 9 + 1 = 9 there, the number the hint tests expect.
  std::string givens;
  for (int p = 0; p < 81; p++) givens += open.count(p) ? '0' : char('0' + solution(p));
  Zifora::Puzzle puzzle(givens.c_str());
  // Entered after construction, so these count as the player's numbers and not as givens. Their
  // cells should be among the open ones.
  for (auto [pos, number] : entered) puzzle.set(pos, number);
  return puzzle;
}

std::set<int> cells_of(const std::bitset<81>& set) {
  std::set<int> cells;
  for (int p = 0; p < 81; p++)
    if (set[p]) cells.insert(p);
  return cells;
}

const char* untranslated(const char* phrase) { return phrase; }

// Gives 17 cells, not 18, since cell 0 is in both the row and the column and the set keeps it
// once.
std::set<int> row_and_column_0() {
  std::set<int> open;
  for (int i = 0; i < 9; i++) open.insert({i, 9 * i});
  return open;
}

struct HintCase {
  const char* name;
  Zifora::Puzzle puzzle;
  BoardHint::Kind kind;
  const char* text;
  std::set<int> resting, changed;
};

TEST(BoardHint, WhatTheFirstPressFinds) {
  // 7 breaks no rule in cell 0 (its row and column are open, its box lacks
  // a 7), though the solution has 1 there.
  const int wrong = 7;
  // Guards the case below that enters this number: were it the solution's, there would be no wrong
  // number to find.
  ASSERT_NE(solution(0), wrong);
  // The order of precedence is what counts. A wrong number is reported even while cell 0 has an
  // easy single: cell 40 gets 9 % 9 + 1 = 1 instead of 9. An empty board has many solutions, so no
  // step is offered, and a full board gives no hint at all.
  const HintCase cases[] = {
      {"RegionsSinglesComeFirst",
       board({0, 40}),
       BoardHint::STEP,
       "Hidden single in box 1: 1 in row 1, column 1",
       {},
       {0}},
      {"TheLastCellOfTheBox",
       board({40}),
       BoardHint::STEP,
       "Hidden single in box 5: 9 in row 5, column 5",
       {},
       {40}},
      {"AWrongNumberBreakingNoRule",
       board(row_and_column_0(), {{0, wrong}}),
       BoardHint::WRONG_NUMBER,
       "Wrong number in row 1, column 1",
       {0},
       {}},
      {"AWrongNumberBeforeAnyStep",
       board({0, 40}, {{40, solution(40) % 9 + 1}}),
       BoardHint::WRONG_NUMBER,
       "Wrong number in row 5, column 5",
       {40},
       {}},
      {"NoSingleSolution",
       Zifora::Puzzle(nullptr),
       BoardHint::NO_STEP,
       "No logical step found",
       {},
       {}},
      {"Solved", board({}), BoardHint::NONE, "", {}, {}},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BoardHint hint = find_board_hint(c.puzzle, nullptr);
    EXPECT_EQ(hint.kind, c.kind);
    EXPECT_EQ(hint_text(hint.text, untranslated), c.text);
    EXPECT_EQ(cells_of(hint.resting), c.resting);
    EXPECT_EQ(cells_of(hint.changed), c.changed);
    if (c.kind == BoardHint::WRONG_NUMBER) {
      // Reads the first resting cell, so a case of this kind must list one.
      EXPECT_EQ(hint.wrong_cell, *c.resting.begin());
    }
  }
}

// Without notes the hint names the hardest step before the number placed:
// a chain by its name alone, any other step with its digits and places.
TEST(BoardHint, TheHardestStepBeforeTheNumber) {
  const struct {
    const char* name;
    const char* board;
    const char* text;
  } cases[] = {
      {"x-chain",
       "174000062293467158586102704451923876020674015067851240710040620635219487042706501",
       "X-Chain, then 9 in row 6, column 9"},
      {"alternating inference chain",
       "968472351734815926512639478189000635475306010326501704201060040803100060647050100",
       "Alternating inference chain, then 7 in row 8, column 6"},
      {"xy-wing",
       "238197546754268391169543782607430058305709064042600073403000617576314829021076435",
       "XY-Wing 1 2 8, pivot in row 5, column 5, then 1 in row 5, column 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The puzzle is a temporary that ends with this statement, while the hint is read after it;
    // the hint must hold what it needs by itself.
    const BoardHint hint = find_board_hint(Zifora::Puzzle(c.board), nullptr);
    EXPECT_EQ(hint.kind, BoardHint::STEP);
    EXPECT_EQ(hint_text(hint.text, untranslated), c.text);
  }
}

// The game plays on the caller's puzzle, so the effect is read from there. Cell 40 is open as well
// and must stay empty: one press gives one number, and one undo takes it back.
TEST(BoardHint, TheSecondPressPlacesTheSolutionsNumberAsOneUndoableChange) {
  Zifora::Puzzle puzzle = board({0, 40});
  ZiforaPlugin::Game game(puzzle);
  game.start();
  apply_board_hint(find_board_hint(puzzle, nullptr), game, true);
  EXPECT_EQ(puzzle.get(0), unsigned(solution(0)));
  EXPECT_EQ(puzzle.get(40), 0u);
  EXPECT_TRUE(game.undo());
  EXPECT_EQ(puzzle.get(0), 0u);
}

TEST(BoardHint, RemovalsComeOffTheNotesTheyAreIn) {
  BoardHint hint;
  hint.kind = BoardHint::STEP;
  // Filled in by hand: an action is a cell, a digit and whether it places the digit. Both of these
  // remove.
  hint.action_count = 2;
  hint.actions[0] = {3, 7, false};
  hint.actions[1] = {4, 2, false};
  Zifora::Puzzle puzzle = board({3, 4});
  ZiforaPlugin::Game game(puzzle);
  game.start();
  game.toggle_note(3, 7);
  game.toggle_note(3, 5);
  apply_board_hint(hint, game, true);
  // Notes are a mask with bit d for digit d. Of 5 and 7 only the 5 is left, which is 32.
  EXPECT_EQ(game.notes().get(3), 1 << 5);
  // Removing a note that is not there must leave it off; an action carried out as a plain toggle
  // would switch the 2 on.
  EXPECT_EQ(game.notes().get(4), 0) << "no note to remove";
  EXPECT_EQ(puzzle.get(3), 0u);
}

// Hints alone solve a puzzle of each difficulty: every press after the
// first places a number of the solution; beyond singles they name the
// hardest technique they used.
TEST(BoardHint, HintsSolvePuzzlesOfEveryDifficulty) {
  std::set<std::string> beyond_singles;
  // Starts at 1 because 0 is the rating of a puzzle without a single solution.
  for (int difficulty = 1; difficulty < DIFFICULTIES; difficulty++) {
    SCOPED_TRACE(DIFFICULTY_NAMES[difficulty]);
    Zifora::Numbers givens;
    std::atomic<bool> abandon{false};
    ASSERT_TRUE(generate_of_difficulty(difficulty, true, 7 + difficulty, abandon, givens));
    Zifora::Puzzle puzzle(givens.get_dump());
    // The cells are copied before play begins, and the solution counted from them is the measure
    // for each number placed later.
    uint8_t cells[81];
    for (int p = 0; p < 81; p++) cells[p] = uint8_t(puzzle.get(p));
    const Zifora::SolutionCount count = Zifora::count_solutions(cells);
    ASSERT_EQ(count.verdict, Zifora::Verdict::ONE);
    ZiforaPlugin::Game game(puzzle);
    game.start();
    int presses = 0;
    // Each press must place at least one number, so 81 are enough for any board; the limit ends
    // the loop if hints stop making progress.
    while (!puzzle.solved() && presses < 81) {
      const BoardHint hint = find_board_hint(puzzle, nullptr);
      ASSERT_EQ(hint.kind, BoardHint::STEP);
      const std::string text = hint_text(hint.text, untranslated);
      // rfind with position 0 only looks at the start of the text, so this asks whether the hint
      // begins with the name of a single.
      if (text.rfind("Hidden single", 0) != 0 && text.rfind("Naked single", 0) != 0)
        beyond_singles.insert(text);
      int placed = 0;
      for (int i = 0; i < hint.action_count; i++) {
        const HintAction& a = hint.actions[i];
        // A hint may also carry removals; without notes on the board only the placements are of
        // interest.
        if (!a.place) continue;
        ++placed;
        EXPECT_TRUE(hint.changed[a.cell]) << "the placed cell is shown";
        EXPECT_TRUE(hint.digits[a.cell] >> a.digit & 1) << "with its digit";
        EXPECT_EQ(a.digit, count.solution[a.cell]) << "cell " << int(a.cell);
      }
      ASSERT_GT(placed, 0);
      apply_board_hint(hint, game, true);
      ++presses;
    }
    EXPECT_TRUE(puzzle.solved());
    // Rated from the original givens, because the puzzle played on is full by now.
    EXPECT_EQ(rated_difficulty(Zifora::Puzzle(givens.get_dump())), difficulty);
  }
  EXPECT_FALSE(beyond_singles.empty()) << "no technique beyond singles named";
}

// With every note filled in, each hint is one step of the ladder: it places
// the solution's numbers or takes notes that are not the solution's away,
// and the hints still solve the puzzle.
TEST(BoardHint, WithNotesEachStepPlacesOrRemovesNotes) {
  Zifora::Numbers givens;
  std::atomic<bool> abandon{false};
  ASSERT_TRUE(generate_of_difficulty(3, true, 11, abandon, givens));
  Zifora::Puzzle puzzle(givens.get_dump());
  uint8_t cells[81];
  for (int p = 0; p < 81; p++) cells[p] = uint8_t(puzzle.get(p));
  const Zifora::SolutionCount count = Zifora::count_solutions(cells);
  ZiforaPlugin::Game game(puzzle);
  game.start();
  // Filled notes turn the player's board into the full set of candidates, so removals have
  // something to work on and show up as steps of their own.
  game.fill_notes();
  int removals = 0;
  // The limit is well above 81 since many presses only remove notes and fill no cell.
  for (int presses = 0; !puzzle.solved() && presses < 500; presses++) {
    const BoardHint hint = find_board_hint(puzzle, &game.notes());
    ASSERT_EQ(hint.kind, BoardHint::STEP);
    const ZiforaPlugin::Notes before = game.notes();
    for (int i = 0; i < hint.action_count; i++) {
      const HintAction& a = hint.actions[i];
      if (a.place) {
        EXPECT_EQ(a.digit, count.solution[a.cell]);
      } else {
        // Taking away a digit of the solution would leave a board that later steps could not
        // finish.
        EXPECT_NE(a.digit, count.solution[a.cell]);
        // Counts only notes that were really there, so that the final check cannot pass on
        // removals without effect.
        removals += before.has(a.cell, a.digit);
      }
    }
    apply_board_hint(hint, game, true);
    for (int i = 0; i < hint.action_count; i++) {
      const HintAction& a = hint.actions[i];
      if (!a.place) {
        EXPECT_FALSE(game.notes().has(a.cell, a.digit));
      }
    }
  }
  EXPECT_TRUE(puzzle.solved());
  EXPECT_GT(removals, 0) << "a hard puzzle needs removals";
}

// The empty board has many solutions and rates 0; a board with one open cell rates 1, the lowest
// real difficulty.
TEST(RatedDifficulty, NoneWithoutASingleSolution) {
  EXPECT_EQ(rated_difficulty(Zifora::Puzzle(nullptr)), 0);
  EXPECT_EQ(rated_difficulty(board({40})), 1);
}

// The flag is already set at the start, so the call must report failure and leave givens as a
// default Numbers has them.
TEST(GenerateOfDifficulty, AbandonedGivesNothing) {
  Zifora::Numbers givens;
  std::atomic<bool> abandon{true};
  EXPECT_FALSE(generate_of_difficulty(5, true, 1, abandon, givens));
  EXPECT_STREQ(givens.get_dump(), Zifora::Numbers().get_dump());
}

// Tried on a given and on an empty cell, while cell 1 shows that cells without a hint keep their
// own state.
TEST(BoardState, AHintWinsOverEveryOtherState) {
  Zifora::Puzzle puzzle = board({40}, {});
  BoardState state;
  set_cells(state, puzzle);
  EXPECT_EQ(cell_state(state, 0), CELL_GIVEN);
  state.hinted.set(0);
  state.hinted.set(40);
  EXPECT_EQ(cell_state(state, 0), CELL_HINT);
  EXPECT_EQ(cell_state(state, 40), CELL_HINT);
  EXPECT_EQ(cell_state(state, 1), CELL_GIVEN);
}

// The separator appears only between two texts: an empty text adds nothing, and the first one
// stands without a leading dot.
TEST(BoardState, StatusTextsFollowEachOther) {
  BoardState state;
  add_status(state, "");
  EXPECT_EQ(state.status, "");
  add_status(state, "Difficulty: hard");
  EXPECT_EQ(state.status, "Difficulty: hard");
  add_status(state, "X-Wing");
  EXPECT_EQ(state.status, "Difficulty: hard · X-Wing");
}

}  // namespace
