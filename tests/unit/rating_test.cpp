/*
 * Tests how puzzles are rated by the techniques they need, the hints given from a player's board
 * and the generation of puzzles in a chosen band. Solving paths are checked by a sink that
 * receives each step, compares it with the known solution and replays it on a board of its own;
 * the fixtures and the shared collections both go through it. Generated puzzles are rated again to
 * confirm their band. The tests on the collections skip themselves when the data is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/band_generator.h"
#include "engine/counter.h"
#include "engine/rating.h"
#include "engine/techniques.h"
#include "tests/support/collections.h"

using namespace Zifora;
using namespace ZiforaTest;

namespace {

// Checks each step against the solution and applies it to its own board:
// a placement is the solution's number, a removal never is.
struct PathCheck : StepSink {
  // Only the pointer is kept, so the array has to outlive the check.
  const uint8_t* solution;
  // Starts from the puzzle's numbers and moves on only by the steps received; a step that the path
  // leaves out is missing here as well.
  Candidates board;
  std::vector<Technique> techniques;
  // Keeps the first fault alone, as later ones mostly follow from it.
  std::string fault;

  PathCheck(const uint8_t* cells, const uint8_t* solution) : solution(solution) {
    board.load(cells);
  }

  void step(const Step& s) override {
    // Recorded before any check, so the length of the list is the number of steps reported, faulty
    // or not.
    techniques.push_back(s.technique);
    // A step without actions would leave the board as it was, and the path would make no progress.
    if (s.action_count == 0 && fault.empty())
      fault = std::string(technique_name(s.technique)) + " does nothing";
    for (int i = 0; i < s.action_count; ++i) {
      const Action& a = s.actions[i];
      // With 5 as the solution of a cell, placing 5 and removing 3 are right, placing 3 and
      // removing 5 are wrong.
      bool right = a.place ? solution[a.cell] == a.digit : solution[a.cell] != a.digit;
      // Bit d of a cell's mask stands for digit d. The action must find its cell empty and its
      // digit still a candidate, otherwise it repeats something already settled.
      bool open = !board.value[a.cell] && (board.mask[a.cell] >> a.digit & 1);
      if ((!right || !open) && fault.empty())
        fault = std::string(technique_name(s.technique)) +
                (right ? " acts on a settled candidate" : " is wrong") + " at cell " +
                std::to_string(a.cell) + " digit " + std::to_string(a.digit);
    }
    // Comes after the loop, so all actions of a step are judged on the board as the step found it.
    apply_step(board, s);
  }
};

// The path of a puzzle with one solution is valid and fills the grid.
void expect_valid_path(const std::string& puzzle, const uint8_t* solution = nullptr) {
  Grid g = grid(puzzle);
  Rating rating = rate(g.cells);
  // ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(rating.verdict, Verdict::ONE) << puzzle;
  if (solution) {
    ASSERT_TRUE(std::equal(solution, solution + 81, rating.solution)) << puzzle;
  }
  PathCheck check(g.cells, rating.solution);
  // Rates the puzzle a second time with the sink attached, using the solution from the first run,
  // so the steps seen can be compared with the rating.
  Rating again = rate(g.cells, &check);
  EXPECT_EQ(check.fault, "") << puzzle;
  EXPECT_TRUE(check.board.solved()) << puzzle;
  EXPECT_TRUE(std::equal(check.board.value, check.board.value + 81, rating.solution)) << puzzle;
  EXPECT_EQ(again.steps, check.techniques.size());
  // Relies on the techniques being declared from easiest to hardest, since max_element compares
  // the enum values. The puzzle needs at least one empty cell, as an empty list has no largest
  // element.
  EXPECT_EQ(*std::max_element(check.techniques.begin(), check.techniques.end()), rating.hardest);
}

TEST(Ladder, NamesScoresAndBands) {
  struct Rung {
    Technique technique;
    const char* name;
    double score;
    Band band;
  };
  // Listed in the order of the ladder. Scores rise from row to row, and a band never comes back
  // once the next has begun.
  const Rung ladder[] = {
      {Technique::HIDDEN_SINGLE_REGION, "hidden-single", 1.2, Band::EASY},
      {Technique::HIDDEN_SINGLE_LINE, "hidden-single", 1.5, Band::EASY},
      {Technique::NAKED_SINGLE, "naked-single", 2.3, Band::EASY},
      {Technique::POINTING, "pointing", 2.6, Band::MEDIUM},
      {Technique::CLAIMING, "claiming", 2.8, Band::MEDIUM},
      {Technique::NAKED_PAIR, "naked-pair", 3.0, Band::HARD},
      {Technique::X_WING, "x-wing", 3.2, Band::HARD},
      {Technique::HIDDEN_PAIR, "hidden-pair", 3.4, Band::HARD},
      {Technique::NAKED_TRIPLE, "naked-triple", 3.6, Band::HARD},
      {Technique::SWORDFISH, "swordfish", 3.8, Band::HARD},
      {Technique::HIDDEN_TRIPLE, "hidden-triple", 4.0, Band::HARD},
      {Technique::XY_WING, "xy-wing", 4.2, Band::EXPERT},
      {Technique::XYZ_WING, "xyz-wing", 4.4, Band::EXPERT},
      {Technique::NAKED_QUAD, "naked-quad", 5.0, Band::EXPERT},
      {Technique::JELLYFISH, "jellyfish", 5.2, Band::EXPERT},
      {Technique::HIDDEN_QUAD, "hidden-quad", 5.4, Band::EXPERT},
      {Technique::X_CHAIN, "x-chain", 6.5, Band::EXPERT},
      {Technique::AIC, "aic", 7.0, Band::EXTREME},
      {Technique::FORCING_CHAIN, "forcing-chain", 8.5, Band::EXTREME},
      {Technique::GUESS, "guess", 10.0, Band::EXTREME},
  };
  // A technique added to the enum needs a row here, or the test stops at this line.
  ASSERT_EQ(std::size(ladder), size_t(TECHNIQUES));
  for (const Rung& r : ladder) {
    EXPECT_STREQ(technique_name(r.technique), r.name);
    EXPECT_DOUBLE_EQ(technique_score(r.technique), r.score) << r.name;
    EXPECT_EQ(technique_band(r.technique), r.band) << r.name;
  }
  const char* bands[] = {"easy", "medium", "hard", "expert", "extreme"};
  // The ceiling is the last technique of each band in the ladder above, such as CLAIMING for
  // medium.
  const Technique ceilings[] = {Technique::NAKED_SINGLE, Technique::CLAIMING,
                                Technique::HIDDEN_TRIPLE, Technique::X_CHAIN, Technique::GUESS};
  for (int b = 0; b < BANDS; ++b) {
    EXPECT_EQ(band_ceiling(Band(b)), ceilings[b]) << bands[b];
    EXPECT_STREQ(band_name(Band(b)), bands[b]);
    Band back = Band::EXTREME;
    EXPECT_TRUE(band_from_name(bands[b], back));
    EXPECT_EQ(back, Band(b));
  }
  Band unchanged = Band::HARD;
  // Names are compared with their case, and a refused name must leave the output as it was.
  EXPECT_FALSE(band_from_name("Hard", unchanged));
  EXPECT_EQ(unchanged, Band::HARD);
}

// One puzzle a technique: the hardest its path needs.
struct Fixture {
  Technique technique;
  const char* puzzle;
};

// Puzzles of the project's own generator.
const Fixture FIXTURES[] = {
    {Technique::HIDDEN_SINGLE_REGION,
     ".2......63..6.918.64.....3.9.41....557..8.2.42864.79.3.13...6.....7213.9........."},
    {Technique::HIDDEN_SINGLE_LINE,
     ".92......57..346....3..9.5..38.9.5..9.....8..1.6..5493....762.......3.85....4.9.1"},
    {Technique::NAKED_SINGLE,
     "83.....5...4....18.514.7..6.1....8.35...........8.1..414692....3.....945........."},
    {Technique::POINTING,
     ".1..8..9..62....8..........1..3..4..7..5.8.....9.2..68...7.562..4...6.......3...7"},
    {Technique::CLAIMING,
     "..2......1..7.4....3....826.....92.4.4.1....32186....9.9.2..4.8....8.....6.9.5..."},
    {Technique::NAKED_PAIR,
     "....5.37.....48..9.6......4...4..6.73.67.59.81.7..2...5......4.6..83.....13.9...."},
    {Technique::X_WING,
     "9.8...2.........9..759.281.4....1....3.6.4.2....5....3.867.513..1.........3...6.5"},
    {Technique::HIDDEN_PAIR,
     "1..4...36......5...583....49..54......27.69......31..74....761...3......86...3..5"},
    {Technique::NAKED_TRIPLE,
     "4......6..236...1..8....4.2.4.27...1...8.9...3...61.8.7.5....3..3...892..9......4"},
    {Technique::SWORDFISH,
     "7.......31....8...24.7...5...24.3...4...15.3...16..9..8...7..62..63.1.7..3......5"},
    {Technique::HIDDEN_TRIPLE,
     "..8..4...9...57...2....9.3.1..9..3.23.6...9.14.9..1..6.9.2....7...41...3...7..5.."},
    {Technique::XY_WING,
     "4..89.27.....2.9...97..6..1.........3.4..9....1.57..34...2...9..5.6.....8.39...26"},
    {Technique::XYZ_WING,
     "....76........8.3984...1.7.19.3....8..4...2..5....7.93.6.1...2428.7........65...."},
    {Technique::NAKED_QUAD,
     ".2.......53.7..6..8.....435...41...7...5.6...4...27...385.....1..6..8.94.......7."},
    {Technique::JELLYFISH,
     "8..3.6..5..2....1..3..1.....49...8.....8.3.....7...25.....4..3..5....4..1..9.2..8"},
    {Technique::HIDDEN_QUAD,
     "9...1...7.576..4.....7.9....461....32.......91...5.84....98.23....2.5...........8"},
    {Technique::X_CHAIN,
     "8......5.3..17.8...21..9......8..745...9.7...275..3......5..36...4.12..7.5......4"},
    {Technique::AIC,
     "..9524.7.3........8.....2..6.1..58......86..4..5....62...1....9....52..6...8.75.3"},
    {Technique::FORCING_CHAIN,
     "...136...............8.941.....5.....8...3..152....8.4..2...6....3......1.6397..2"},
};

// Makes each puzzle a test of its own, so a failing technique is named and the others still run.
// Every rung but GUESS has a fixture.
class TechniqueFixtures : public testing::TestWithParam<Fixture> {};

TEST_P(TechniqueFixtures, PathNeedsTheTechniqueAndIsValid) {
  const Fixture& f = GetParam();
  Grid g = grid(f.puzzle);
  Rating rating = rate(g.cells);
  ASSERT_EQ(rating.verdict, Verdict::ONE);
  EXPECT_EQ(rating.hardest, f.technique) << technique_name(rating.hardest);
  EXPECT_EQ(rating.band, technique_band(f.technique));
  // The score may exceed that of the hardest technique by less than 0.1. Neighbouring rungs lie at
  // least 0.2 apart, so a long path never reaches the next one: an x-wing puzzle scores from 3.2
  // to below 3.3.
  EXPECT_GE(rating.score, technique_score(f.technique));
  EXPECT_LT(rating.score, technique_score(f.technique) + 0.1);
  expect_valid_path(f.puzzle);
}

INSTANTIATE_TEST_SUITE_P(Ladder, TechniqueFixtures, testing::ValuesIn(FIXTURES),
                         [](const testing::TestParamInfo<Fixture>& info) {
                           // The number keeps the names unique, because two techniques are both
                           // called hidden-single and googletest refuses duplicates.
                           std::string name = std::to_string(int(info.param.technique)) + "_" +
                                              technique_name(info.param.technique);
                           // Test names may hold only letters, digits and underscores.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// A board of candidates only: digits 1-4 of row 1 confined to its first four
// cells, nothing else known. The first step is their hidden quad.
TEST(Ladder, HiddenQuadOnAnOpenBoard) {
  Candidates board;
  Grid empty;
  ASSERT_TRUE(board.load(empty.cells));
  // Takes 1 to 4 out of cells 4 to 8, which leaves these digits only cells 0 to 3 within the row.
  for (int c = 4; c < 9; ++c)
    for (int d = 1; d <= 4; ++d) board.remove(c, d);
  Step step;
  ASSERT_TRUE(find_step(board, step));
  EXPECT_EQ(step.technique, Technique::HIDDEN_QUAD);
  // Unit 0 is the first row.
  EXPECT_EQ(step.unit, 0);
  ASSERT_EQ(step.cell_count, 4);
  // Each of the four cells loses the five digits 5 to 9, which makes 20 removals in a single step.
  ASSERT_EQ(step.action_count, 4 * 5);
  for (int i = 0; i < step.action_count; ++i) {
    EXPECT_LT(step.actions[i].cell, 4);
    EXPECT_GE(step.actions[i].digit, 5);
    EXPECT_FALSE(step.actions[i].place);
  }
}

// The ladder that remembers where techniques found nothing takes the same
// steps as the one that looks everywhere each time.
TEST(Ladder, RememberingTakesTheSameSteps) {
  for (const Fixture& f : FIXTURES) {
    Grid g = grid(f.puzzle);
    SolutionCount count = count_solutions(g.cells);
    ASSERT_EQ(count.verdict, Verdict::ONE);
    // One board for each way of searching, so that neither can hide a difference of the other.
    Candidates a, b;
    a.load(g.cells);
    b.load(g.cells);
    // Has to live as long as its board and start anew for each puzzle: what it remembers holds for
    // this one solving path.
    Ladder ladder;
    Step x, y;
    while (!a.solved()) {
      bool found = ladder.find(a, x);
      // Both also have to agree that nothing is found; only then does the loop end early.
      ASSERT_EQ(found, find_step(b, y)) << f.puzzle;
      if (!found) break;
      ASSERT_EQ(x.technique, y.technique);
      ASSERT_EQ(x.action_count, y.action_count);
      for (int i = 0; i < x.action_count; ++i) {
        EXPECT_EQ(x.actions[i].cell, y.actions[i].cell);
        EXPECT_EQ(x.actions[i].digit, y.actions[i].digit);
      }
      // Each board gets the step found on it, so the next round starts from equal boards as long
      // as the steps were equal.
      apply_step(a, x);
      apply_step(b, y);
    }
  }
}

TEST(Rating, NoOrSeveralSolutions) {
  Grid open;
  EXPECT_EQ(rate(open.cells).verdict, Verdict::MANY);
  // Two 1s in the first row break a rule at once.
  Grid clash = grid("11");
  EXPECT_EQ(rate(clash.cells).verdict, Verdict::NONE);
  // The last cell of row 1 can only be 9, which its column already holds.
  Grid stuck = grid("12345678." + std::string(9, '.') + "........9");
  // No two equal givens see each other here, so the clash shows only when cell 8 is left without a
  // candidate.
  EXPECT_EQ(rate(stuck.cells).verdict, Verdict::NONE);
}

// --- Hints from the player's board.

const char* const HINT_PUZZLE =
    ".1..8..9..62....8..........1..3..4..7..5.8.....9.2..68...7.562..4...6.......3...7";

TEST(Hint, StepFromThePlayersNumbersAndNotes) {
  Grid givens = grid(HINT_PUZZLE);
  Rating rating = rate(givens.cells);
  ASSERT_EQ(rating.verdict, Verdict::ONE);
  // The player has filled the first ten empty cells rightly.
  Grid board = givens;
  for (int c = 0, filled = 0; c < 81 && filled < 10; ++c)
    if (!board.cells[c]) board.cells[c] = rating.solution[c], ++filled;
  // Null stands for a player without notes.
  Hint hint = find_hint(givens.cells, board.cells, nullptr);
  ASSERT_EQ(hint.result, HintResult::STEP);
  Candidates check;
  ASSERT_TRUE(check.load(board.cells));
  Step plain;
  // The plain search on the same filled board must come to the same technique, which ties the hint
  // to the player's numbers and not to the givens alone.
  ASSERT_TRUE(find_step(check, plain));
  EXPECT_EQ(hint.step.technique, plain.technique);
  ASSERT_GT(hint.step.action_count, 0);
  for (int i = 0; i < hint.step.action_count; ++i) {
    const Action& a = hint.step.actions[i];
    // A hint about a cell that is already filled would be of no use to the player.
    EXPECT_EQ(board.cells[a.cell], 0);
    // One comparison covers both kinds: a placement has to name the solution's digit, a removal
    // any other.
    EXPECT_EQ(a.place, rating.solution[a.cell] == a.digit);
  }

  // Notes down to the solution's number make a naked single of that cell;
  // notes that lack it are ignored.
  Mask notes[81] = {};
  int noted = -1;
  // Goes down from cell 80, so the last empty cell gets the one true note. All empty cells before
  // it get every digit except the right one: with 7 as the solution, the first kind is only bit 7
  // and the second has all bits but that.
  for (int c = 80; c >= 0; --c)
    if (!board.cells[c]) {
      if (noted < 0) {
        noted = c;
        notes[c] = Mask(1u << rating.solution[c]);
      } else {
        notes[c] = Mask(ALL_DIGITS & ~(1u << rating.solution[c]));
      }
    }
  Hint noted_hint = find_hint(givens.cells, board.cells, notes);
  ASSERT_EQ(noted_hint.result, HintResult::STEP);
  // Checked only for a naked single, because hidden singles come earlier on the ladder and may be
  // found first.
  if (noted_hint.step.technique == Technique::NAKED_SINGLE) {
    EXPECT_EQ(noted_hint.step.actions[0].cell, noted);
  }
  for (int i = 0; i < noted_hint.step.action_count; ++i) {
    const Action& a = noted_hint.step.actions[i];
    // Had the false notes been believed, a step could remove the right digit and fail here.
    EXPECT_EQ(a.place, rating.solution[a.cell] == a.digit);
  }
}

TEST(Hint, WrongNumberSolvedAndUnsolvable) {
  Grid givens = grid(HINT_PUZZLE);
  Rating rating = rate(givens.cells);
  ASSERT_EQ(rating.verdict, Verdict::ONE);
  // Five right numbers, then one that breaks no rule but is not the solution's.
  Grid board = givens;
  int right = 0, wrong = -1;
  for (int c = 0; c < 81 && wrong < 0; ++c) {
    if (board.cells[c]) continue;
    if (right < 5) {
      board.cells[c] = rating.solution[c];
      ++right;
      continue;
    }
    // Loaded afresh for the board so far, so the masks leave out whatever its numbers rule out.
    Candidates b;
    b.load(board.cells);
    // What remains are digits that break no rule now but are wrong. If there are none the cell
    // stays empty and the next one is tried.
    Mask others = Mask(b.mask[c] & ~(1u << rating.solution[c]));
    if (others) {
      board.cells[c] = uint8_t(lowest(others));
      wrong = c;
    }
  }
  // Makes sure the loop did place a wrong number; the hint below would prove nothing without it.
  ASSERT_GE(wrong, 0);
  Hint hint = find_hint(givens.cells, board.cells, nullptr);
  EXPECT_EQ(hint.result, HintResult::WRONG_NUMBER);
  // The wrong number has to be named before any step is offered, since steps built on it would
  // mislead.
  EXPECT_EQ(hint.wrong_cell, wrong);

  EXPECT_EQ(find_hint(givens.cells, rating.solution, nullptr).result, HintResult::SOLVED);
  Grid open;
  // An empty grid has many solutions, and this result covers that case as well as having none.
  EXPECT_EQ(find_hint(open.cells, open.cells, nullptr).result, HintResult::NO_SOLUTION);
}

// --- Generation by band.

TEST(Banded, EachBandRatesInItAtTheCountAsked) {
  // Five bands, two symmetries and two counts give 20 puzzles. A count of 0 leaves the number of
  // givens to the band.
  for (int b = 0; b < BANDS; ++b)
    for (bool symmetric : {true, false})
      for (unsigned givens : {0u, 27u}) {
        Band band = Band(b);
        Numbers out;
        // The closing 60 is the time limit; an ASSERT here keeps the checks below from reading an
        // unfilled grid.
        ASSERT_TRUE(generate_in_band(band, givens, symmetric, 100 + b, nullptr, out, 60)) << b;
        Grid g;
        unsigned count = 0;
        // Copies a cell and counts it if it is not empty, in one expression.
        for (unsigned c = 0; c < 81; ++c) count += (g.cells[c] = uint8_t(out.get(c))) != 0;
        EXPECT_EQ(count, givens ? givens : band_givens(band, symmetric));
        Rating rating = rate(g.cells);
        ASSERT_EQ(rating.verdict, Verdict::ONE);
        EXPECT_EQ(rating.band, band) << band_name(band);
        if (symmetric) {
          // Symmetry is a half turn: cell 0 goes with 80, 1 with 79, and 40 is its own partner.
          for (int c = 0; c < 81; ++c) EXPECT_EQ(g.cells[c] != 0, g.cells[80 - c] != 0);
        }
      }
}

// Writes empty cells as 0, which is enough for comparing two puzzles.
std::string text_of(const Numbers& n) {
  std::string s;
  for (unsigned c = 0; c < 81; ++c) s += char('0' + n.get(c));
  return s;
}

TEST(Banded, SameSeedSamePuzzleOnEveryThread) {
  const uint64_t seeds[] = {1, 2, 3, 4};
  std::string alone[4], together[4];
  for (int i = 0; i < 4; ++i) {
    Numbers out;
    // The reference run, one seed after the other, with no time limit given.
    ASSERT_TRUE(generate_in_band(Band::EXPERT, 0, true, seeds[i], nullptr, out));
    alone[i] = text_of(out);
  }
  std::vector<std::thread> threads;
  // Each thread has its own Numbers and writes only its own place in the array, so no lock is
  // needed. The index is copied, because the loop moves on while the thread runs.
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      Numbers out;
      // On failure the text stays empty, which the comparison after the join reports, as a
      // finished one has 81 characters.
      if (generate_in_band(Band::EXPERT, 0, true, seeds[i], nullptr, out))
        together[i] = text_of(out);
    });
  // All threads have to be done before their texts are read.
  for (auto& t : threads) t.join();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(together[i], alone[i]);
  // Guards against a generator that ignores its seed, which would pass the comparison above.
  EXPECT_NE(alone[0], alone[1]);
}

TEST(Banded, AbandonedOrOutOfTimeLeavesTheGridAlone) {
  // Set before the call, so the search is given up without waiting for another thread.
  std::atomic<bool> abandon{true};
  Numbers out;
  // A marker in the output: a search that fails must not write to it, not even a half-finished
  // grid.
  out.set(0, 5);
  // Extreme with 70 givens cannot be found: only the flag, the clock or the
  // count of attempts ends it.
  EXPECT_FALSE(generate_in_band(Band::EXTREME, 70, false, 1, &abandon, out));
  // No flag this time, only a limit of 0.05 seconds; the next call is held to 5 attempts instead.
  EXPECT_FALSE(generate_in_band(Band::EXTREME, 70, false, 1, nullptr, out, 0.05));
  EXPECT_FALSE(generate_in_band(Band::EXTREME, 70, false, 1, nullptr, out, 0, 5));
  // More givens than the 81 cells can never be met.
  EXPECT_FALSE(generate_in_band(Band::EASY, 82, false, 1, nullptr, out));
  EXPECT_EQ(out.get(0), 5u);
  // The other cells are checked too, so nothing of a failed attempt got in.
  for (unsigned c = 1; c < 81; ++c) EXPECT_EQ(out.get(c), 0u);
}

// --- The shared collections, read at run time (skipped when absent).

// The collection's rating grows with the work a search needs rather than
// with the hardest technique; the ladder's bands bound the agreement.
constexpr double SPEARMAN_AT_LEAST = 0.80;

// Rates a puzzle with its path checked against the known solution.
Rating rated_path(const Rated& r, bool& valid) {
  Grid g = grid(r.puzzle), s = grid(r.solution);
  // Compares with the collection's solution rather than the one just computed, so a mistake in the
  // solver cannot confirm itself.
  PathCheck check(g.cells, s.cells);
  Rating rating = rate(g.cells, &check);
  // A path that comes to a guess need not leave the replayed board full, so only the others have
  // to.
  bool no_guess = rating.hardest != Technique::GUESS;
  valid = rating.verdict == Verdict::ONE && check.fault.empty() &&
          std::equal(s.cells, s.cells + 81, rating.solution) && (!no_guess || check.board.solved());
  // Reports the fault with its puzzle here, while valid lets the caller count.
  EXPECT_EQ(check.fault, "") << r.puzzle;
  return rating;
}

TEST(RatedCollection, AgreesWithItsRatings) {
  auto rated = read_rated(std::string(ZIFORA_SHARED_DATA) + "/kaggle_rated_2500.csv");
  if (rated.empty()) GTEST_SKIP() << "no shared data";
  std::vector<double> ours, theirs;
  unsigned invalid = 0, zero_not_easy = 0, easy_not_zero = 0, past_technique = 0;
  for (const Rated& r : rated) {
    bool valid = false;
    Rating rating = rated_path(r, valid);
    // A bool adds 0 or 1, so these are counts of puzzles; the test goes through the whole
    // collection before it judges.
    invalid += !valid;
    // The same margin of 0.1 as for the fixtures.
    past_technique += rating.score >= technique_score(rating.hardest) + 0.1;
    bool easy = rating.band == Band::EASY;
    // The collection's rating 0 and the easy band have to be the same set; counting each direction
    // on its own shows which way they part.
    zero_not_easy += r.rating == 0 && !easy;
    easy_not_zero += r.rating != 0 && easy;
    // Both lists grow together, so an index means the same puzzle in each.
    ours.push_back(rating.score);
    theirs.push_back(r.rating);
  }
  EXPECT_EQ(invalid, 0u);
  EXPECT_EQ(zero_not_easy, 0u);
  EXPECT_EQ(easy_not_zero, 0u);
  EXPECT_EQ(past_technique, 0u);
  // Spearman compares the order of the two lists and not their values, so the scales may differ.
  double rho = spearman(ours, theirs);
  std::printf("Spearman %.4f over %zu puzzles\n", rho, ours.size());
  EXPECT_GE(rho, SPEARMAN_AT_LEAST);
  // Five levels of as many puzzles each, in the collection's order of rating.
  std::vector<size_t> order(rated.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, which leaves both lists paired. Puzzles with equal ratings keep the order of
  // the file, so the levels come out the same on each run.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return theirs[a] < theirs[b]; });
  double previous = 0;
  // 2500 puzzles give levels of 500; a remainder of up to four at the hard end is left out.
  const size_t level = order.size() / 5;
  for (size_t l = 0; l < 5; ++l) {
    double sum = 0;
    for (size_t i = l * level; i < (l + 1) * level; ++i) sum += ours[order[i]];
    // The mean score has to rise from level to level. The start value 0 lets the first level pass
    // with any positive mean.
    EXPECT_GT(sum / double(level), previous) << "level " << l;
    previous = sum / double(level);
  }
}

TEST(RatedCollection, HardestKnownAreExtremeAndPathsValid) {
  auto hardest = read_solved(ZIFORA_SHARED_DATA, "hardest_1106");
  auto top = read_solved(ZIFORA_SHARED_DATA, "top1465");
  // Both sets are needed; if either is absent the whole test is skipped.
  if (hardest.empty() || top.empty()) GTEST_SKIP() << "no shared data";
  for (const Rated& r : hardest) {
    bool valid = false;
    // The call also sets valid, which the next line reads, so the order of these two matters.
    EXPECT_EQ(rated_path(r, valid).band, Band::EXTREME) << r.puzzle;
    EXPECT_TRUE(valid) << r.puzzle;
  }
  for (const Rated& r : top) {
    bool valid = false;
    // Only the path is checked for this set; its puzzles may fall in any band.
    rated_path(r, valid);
    EXPECT_TRUE(valid) << r.puzzle;
  }
}

}  // namespace
