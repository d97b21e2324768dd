/*
 * Tests the puzzle's rules in two ways. One test plays random moves on the engine's puzzle and on
 * a literal model side by side and compares their answers; the others set up small grids whose
 * answers can be worked out by hand. Cells run from 0 to 80 row by row, the number 0 means an
 * empty cell, and position 81 means that there is no such cell. Text goes in through the
 * constructor and comes out of get_dump.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/puzzle.h"
#include "tests/unit/reference_engine.h"

using Zifora::Pos;
using Zifora::Puzzle;

namespace {

// 81 cells and a '+' between rows make 89 characters.
const std::string EMPTY_DUMP =
    "_________+_________+_________+_________+_________+_________+_________+_________+_________";
const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// An 81-cell text with the given numbers at the given cells.
std::string grid(std::initializer_list<std::pair<unsigned, unsigned>> cells) {
  // Has no '+' between rows, so pos is the index in the text; the constructor takes this form as
  // well as the dumped one.
  std::string text(81, '_');
  for (auto [pos, number] : cells) text[pos] = char('0' + number);
  return text;
}

// The engine's puzzle must answer every question as the literal model does.
void expect_same(const Puzzle& fast, const Reference::Puzzle& slow) {
  // A failed ASSERT leaves only this function, so a caller that loops has to check HasFatalFailure
  // itself.
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    ASSERT_EQ(fast.get(p), slow.content[p]) << p;
    ASSERT_EQ(fast.given(p), slow.given(p)) << p;
    ASSERT_EQ(fast.numbers_count(p), slow.possibles_count[p]) << p;
    // Asks about 0 as well, which stands for emptying the cell.
    for (unsigned n = 0; n <= Zifora::DIM; ++n)
      ASSERT_EQ(fast.possible_number(p, n), slow.possibles[p][n]) << p << " " << n;
    ASSERT_EQ(fast.error(p), slow.error(p)) << p;
    ASSERT_EQ(fast.ambiguous(p), slow.ambiguous(p)) << p;
    ASSERT_EQ(fast.next_number(p), slow.next_number(p)) << p;
    ASSERT_EQ(unsigned(fast.next_free(p)), unsigned(slow.next_free(p))) << p;
  }
  // Starts outside the board have to agree too; 4294967295 is -1 turned into unsigned.
  for (unsigned p : {81u, 82u, 100u, 4294967295u, 4294967200u})
    ASSERT_EQ(unsigned(fast.next_free(p)), unsigned(slow.next_free(p))) << p;
  ASSERT_EQ(fast.solved(), slow.solved());
  ASSERT_EQ(fast.untouched(), slow.untouched());
}

TEST(PuzzleReference, RandomChangesAnswerAsTheLiteralRules) {
  // The fixed seed replays the same moves on each run, so a failure can be repeated.
  std::mt19937 random(20240601);
  for (unsigned round = 0; round < 60; ++round) {
    // Givens: part of a valid grid, or random numbers that may conflict.
    unsigned givens[81];
    bool mask[81];
    bool valid = round % 2 == 0;
    for (unsigned p = 0; p < 81; ++p) {
      givens[p] = valid ? unsigned(SOLUTION[p] - '0') : unsigned(random() % 10);
      // Picks about a quarter of the cells, some 20 of 81, as candidates for givens.
      mask[p] = random() % 4 == 0;
    }
    Zifora::Numbers source(nullptr);
    for (unsigned p = 0; p < 81; ++p) source.set(p, givens[p]);
    Puzzle fast(nullptr);
    Reference::Puzzle slow;
    fast.set_givens(source, mask);
    slow.set_givens(givens, mask);
    expect_same(fast, slow);
    for (unsigned step = 0; step < 150; ++step) {
      unsigned p = random() % 81;
      unsigned action = random() % 20;
      // Of the 20 actions, 0 to 7 enter the puzzle's own next number and 8 to 15 any number from 0
      // to 9, which may break rules. 16 and 17 reset, 18 and 19 copy.
      if (action < 16) {
        unsigned n = action < 4 ? 0 : random() % 10;
        if (action < 8) n = fast.next_number(p);
        // Both sides get the same n, though it may come from the fast puzzle alone; otherwise one
        // difference would send the two games apart.
        fast.set(p, n);
        slow.set(p, n);
      } else if (action < 18) {
        bool clear = action == 16;
        fast.reset(clear);
        slow.reset(clear);
      } else {
        // The model is left alone here: whatever the copy, the emptying or the assignment back
        // loses shows up in the comparison below.
        Puzzle copy(fast);
        fast = Puzzle(nullptr);
        fast = copy;
      }
      // The full comparison is costly, so plain moves get it every fifth step, resets and copies
      // each time.
      if (step % 5 == 0 || action >= 16) expect_same(fast, slow);
      // Without this the loop would go on with two puzzles that already differ and bury the first
      // message.
      if (HasFatalFailure()) return;
    }
    expect_same(fast, slow);
  }
}

TEST(Puzzle, EmptyPuzzle) {
  Puzzle puzzle(nullptr);
  for (unsigned p = 0; p < 81; ++p) {
    EXPECT_EQ(puzzle.numbers_count(p), 9u);
    EXPECT_FALSE(puzzle.error(p));
  }
  EXPECT_FALSE(puzzle.solved());
  EXPECT_TRUE(puzzle.untouched());
  EXPECT_EQ(std::string(puzzle.get_dump()), EMPTY_DUMP);
  // The search begins after the start and wraps round: after 80 comes 0, after 0 comes 1.
  EXPECT_EQ(unsigned(puzzle.next_free(80)), 0u);
  EXPECT_EQ(unsigned(puzzle.next_free(0)), 1u);
}

TEST(Puzzle, FullGridHasNoFreeCellAndIsSolved) {
  Puzzle puzzle(SOLUTION.c_str());
  for (unsigned p : {0u, 40u, 80u}) EXPECT_EQ(unsigned(puzzle.next_free(p)), 81u);
  EXPECT_TRUE(puzzle.solved());
  Puzzle wrong(nullptr);
  // Enters the solution as moves rather than givens, since a given could not be changed below.
  for (unsigned p = 0; p < 81; ++p) wrong.set(p, unsigned(SOLUTION[p] - '0'));
  EXPECT_TRUE(wrong.solved());
  wrong.set(1, 1);  // row 0 now holds 1 twice
  EXPECT_FALSE(wrong.solved());
  EXPECT_TRUE(wrong.error(0));
  EXPECT_TRUE(wrong.error(1));
}

TEST(Puzzle, NextFreeTiesGoToTheFirstCellAfterTheStart) {
  // Row 0 filled except cells 3 and 7, each with one possible number.
  Puzzle puzzle("123_567_9");
  EXPECT_EQ(puzzle.numbers_count(3), 2u);  // 4 and 8
  // The cell with the fewest possible numbers wins. Cells 3 and 7 tie at two and all other empty
  // cells have more, so the order from the start decides: from 80 the search wraps and meets 3
  // first, from 3 or 5 it meets 7, from 7 it wraps to 3.
  EXPECT_EQ(unsigned(puzzle.next_free(80)), 3u);
  EXPECT_EQ(unsigned(puzzle.next_free(3)), 7u);
  EXPECT_EQ(unsigned(puzzle.next_free(5)), 7u);
  EXPECT_EQ(unsigned(puzzle.next_free(7)), 3u);
  Puzzle single(SOLUTION.substr(0, 40).append("_").append(SOLUTION.substr(41)).c_str());
  EXPECT_EQ(unsigned(single.next_free(40)), 40u);  // the start itself, examined last
}

TEST(Puzzle, NextNumberCyclesThroughPossibleNumbers) {
  // Cell 0 sees 1, 2, 4, 5, 6, 8, 9: only 3 and 7 are possible.
  Puzzle puzzle(grid({{1, 1}, {2, 2}, {27, 4}, {36, 5}, {45, 6}, {54, 8}, {63, 9}}).c_str());
  ASSERT_EQ(puzzle.numbers_count(0), 2u);
  unsigned seen[5];
  // next_number goes on from what the cell holds now, so each result is entered before the next is
  // asked for. Five rounds show the step from 7 to empty and the start over at 3.
  for (unsigned& n : seen) {
    puzzle.set(0, puzzle.next_number(0));
    n = puzzle.get(0);
  }
  EXPECT_EQ(std::vector<unsigned>(seen, seen + 5), (std::vector<unsigned>{3, 7, 0, 3, 7}));
}

TEST(Puzzle, GivenCellsStay) {
  Puzzle puzzle("5");
  // A given answers with itself, so stepping through numbers cannot change it.
  EXPECT_EQ(puzzle.next_number(0), 5u);
  puzzle.set(0, 3);
  puzzle.set(0, 0);
  EXPECT_EQ(puzzle.get(0), 5u);
  EXPECT_TRUE(puzzle.untouched());
}

TEST(Puzzle, EqualNumbersInARowAreBothErrors) {
  Puzzle puzzle("5");
  puzzle.set(8, 5);
  EXPECT_TRUE(puzzle.error(0));
  EXPECT_TRUE(puzzle.error(8));
  // Errors follow the current numbers: taking back one of the two frees both cells.
  puzzle.set(8, 0);
  EXPECT_FALSE(puzzle.error(0));
  EXPECT_FALSE(puzzle.error(8));
}

TEST(Puzzle, DeadEndAndAmbiguity) {
  // Cell 0: row holds 1..4, column 5..8, region 9: nothing possible.
  Puzzle puzzle(
      grid({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {27, 5}, {36, 6}, {45, 7}, {54, 8}, {10, 9}}).c_str());
  EXPECT_EQ(puzzle.numbers_count(0), 0u);
  // An empty cell counts as an error as soon as no number fits it.
  EXPECT_TRUE(puzzle.error(0));
  EXPECT_FALSE(puzzle.ambiguous(0));
  Puzzle other(nullptr);
  other.set(0, 1);
  EXPECT_TRUE(other.ambiguous(0));  // nine numbers possible there
  Puzzle only("_23456789");
  // The rest of the row leaves only 1 for this cell, so the entry was forced and is not ambiguous.
  only.set(0, 1);
  EXPECT_FALSE(only.ambiguous(0));
  EXPECT_FALSE(only.error(0));
}

TEST(Puzzle, ResetKeepsOrClearsMarks) {
  // Marks sit on a given (cell 0) and on an entered number (cell 5); the reset drops the entry and
  // keeps the givens in both rounds, only the marks depend on clear.
  for (bool clear : {false, true}) {
    Puzzle puzzle("12");
    puzzle.toggle_mark(0);
    puzzle.toggle_mark(5);
    puzzle.set(5, 7);
    puzzle.reset(clear);
    EXPECT_EQ(puzzle.get(5), 0u);
    EXPECT_EQ(puzzle.get(1), 2u);
    EXPECT_EQ(puzzle.marked(0), !clear);
    EXPECT_EQ(puzzle.marked(5), !clear);
  }
  Puzzle puzzle(nullptr);
  puzzle.toggle_mark(3);
  // Called without an argument, reset clears the marks as well.
  puzzle.reset();
  EXPECT_FALSE(puzzle.marked(3));
}

TEST(Puzzle, ToggleMarkTwiceRestoresAlsoOnGivens) {
  Puzzle puzzle("9");
  puzzle.toggle_mark(0);
  EXPECT_TRUE(puzzle.marked(0));
  puzzle.toggle_mark(0);
  EXPECT_FALSE(puzzle.marked(0));
}

TEST(Puzzle, TheTextHoldsNumbersAndMarksOnceEitherIsThere) {
  Puzzle puzzle("1");
  EXPECT_EQ(std::string(puzzle.get_dump()).size(), 89u);
  puzzle.toggle_mark(2);  // a mark alone, no number entered
  std::string text = puzzle.get_dump();
  // Three grids of 89 characters and two colons make 269: givens from 0, current numbers from 90,
  // marks from 180.
  ASSERT_EQ(text.size(), 269u);
  EXPECT_EQ(text.substr(90, 3), "1__");
  EXPECT_EQ(text.substr(180, 3), "__1");
  EXPECT_TRUE(Puzzle(text.c_str()).marked(2));
  puzzle.set(1, 2);
  text = puzzle.get_dump();
  ASSERT_EQ(text.size(), 269u);
  EXPECT_EQ(text[89], ':');
  EXPECT_EQ(text.substr(90, 3), "12_");
  EXPECT_EQ(text[179], ':');
  EXPECT_EQ(text.substr(180, 3), "__1");
  // With the entry and the mark taken back the short form returns, so the form depends on the
  // present state, not on what was done before.
  puzzle.set(1, 0);
  puzzle.toggle_mark(2);
  EXPECT_EQ(std::string(puzzle.get_dump()).size(), 89u);
}

TEST(Puzzle, ReadingTheTextForm) {
  struct Case {
    const char* name;
    std::string text;
    std::string first_cells;  // current numbers of cells 0..3
    bool marked_1;
    bool error_0;
  };
  // One given, 1 in cell 0. The grids after the colons may be cut short; their missing cells are
  // empty.
  const std::string g = "1__" + std::string(78, '_');
  for (const Case& c : {Case{"givens_win", g + ":2_3", "1030", false, false},
                        Case{"two_grids_no_marks", g + ":_2", "1200", false, false},
                        Case{"marks", g + ":_2:_7", "1200", true, false},
                        Case{"conflicts_kept", g + ":_11", "1110", false, true}}) {
    // In givens_win the second grid wants 2 in cell 0, but the given 1 stays and only the 3 in
    // cell 2 is taken. In conflicts_kept two more 1s go into the row and are kept as errors.
    Puzzle puzzle(c.text.c_str());
    std::string cells;
    for (unsigned p = 0; p < 4; ++p) cells += char('0' + puzzle.get(p));
    EXPECT_EQ(cells, c.first_cells) << c.name;
    EXPECT_TRUE(puzzle.given(0)) << c.name;
    EXPECT_EQ(puzzle.marked(1), c.marked_1) << c.name;
    EXPECT_EQ(puzzle.error(0), c.error_0) << c.name;
  }
  Puzzle puzzle((g + ":_2:_7").c_str());
  // Index 181 is cell 1 of the marks, which start at 180.
  EXPECT_EQ(puzzle.get_dump()[181], '7');  // other mark digits are kept
}

TEST(Puzzle, TouchedTextSurvivesReadingAndAssignment) {
  Puzzle puzzle("1234");
  puzzle.set(40, 5);
  // Makes a conflict with cell 40 on purpose, so that reading has to keep wrong entries too.
  puzzle.set(41, 5);
  puzzle.toggle_mark(80);
  std::string text = puzzle.get_dump();
  ASSERT_EQ(text.size(), 269u);
  Puzzle loaded(text.c_str());
  EXPECT_EQ(std::string(loaded.get_dump()), text);
  Puzzle other(nullptr);
  // Writes the empty text once before the assignment, so that a text left over from it would show
  // below.
  other.get_dump();
  other = loaded;
  EXPECT_EQ(std::string(other.get_dump()), text);
  EXPECT_TRUE(other.error(40));
  EXPECT_TRUE(other.marked(80));
}

TEST(Puzzle, ClearGivensEmptiesEverything) {
  Puzzle puzzle(SOLUTION.c_str());
  puzzle.clear_givens();
  EXPECT_EQ(std::string(puzzle.get_dump()), EMPTY_DUMP);
  EXPECT_EQ(puzzle.numbers_count(0), 9u);
  Zifora::Random random(1);
  // Asking for no givens yields the empty grid.
  Puzzle zero(0u, true, random);
  EXPECT_EQ(std::string(zero.get_dump()), EMPTY_DUMP);
}

#ifndef NDEBUG
// Runs only where assert is compiled in. The expected texts are regular expressions matched
// against the assert message, hence the escaped parentheses; rewording an assertion in the engine
// means changing them here.
TEST(PuzzleDeath, AssertsItsPreconditions) {
  Puzzle puzzle(nullptr);
  EXPECT_DEATH(puzzle.set(81, 1), "pos <= Pos::last\\(\\)");
  EXPECT_DEATH(puzzle.set(0, 10), "0 <= number && number <= DIM");
  EXPECT_DEATH(puzzle.possible_number(0, 10), "0 <= number && number <= DIM");
  EXPECT_DEATH(puzzle.next_number(81), "pos <= Pos::last\\(\\)");
  EXPECT_DEATH(puzzle.toggle_mark(81), "pos <= Pos::last\\(\\)");
}
#endif

}  // namespace
