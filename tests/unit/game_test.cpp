#include "game/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/units.h"
#include "game/gamefile.h"

using Zifora::Pos;
using Zifora::Puzzle;
using ZiforaPlugin::Game;

namespace {

const std::string SOLUTION =
    "123456789456789123789123456231674895875912364694538217317265948542897631968341572";

// Every third cell of the solution is given.
std::string givens() {
  // Keeps cells 0, 3, 6 and so on, so the first row reads 1__4__7__. A cell whose index is
  // divisible by 3 is a given in these tests; the others can be changed.
  std::string text = SOLUTION;
  for (unsigned p = 0; p < 81; ++p)
    if (p % 3) text[p] = '_';
  return text;
}

unsigned solution(Pos pos) { return unsigned(SOLUTION[pos] - '0'); }

// Numbers, givens, marks and notes of the game in one text.
std::string state(const Game& game) {
  return ZiforaPlugin::write_game_text(game.puzzle(), game.notes(), 0, 0);
}

// The result of apply tells whether the game took the change; the tests expect true for real
// changes and false for refused ones.
struct Change {
  const char* name;
  std::function<bool(Game&)> apply;
};

// Each changes the game; together they use every kind of change.
const Change CHANGES[] = {
    {"number", [](Game& g) { return g.enter(1, solution(1), true); }},
    {"fill in all notes", [](Game& g) { return g.fill_notes(); }},
    {"number removing notes", [](Game& g) { return g.enter(2, solution(2), true); }},
    {"Red's next number", [](Game& g) { return g.enter_next(4, true); }},
    {"Red again", [](Game& g) { return g.enter_next(4, true); }},
    {"mark", [](Game& g) { return g.toggle_mark(4); }},
    {"mark on a given", [](Game& g) { return g.toggle_mark(0); }},
    {"note off", [](Game& g) { return g.toggle_note(5, g.notes().has(5, 6) ? 6 : 7); }},
    {"note on", [](Game& g) { return g.toggle_note(5, 1); }},
    {"clear a cell's notes", [](Game& g) { return g.clear_notes(7); }},
    {"number emptied", [](Game& g) { return g.enter(1, 0, true); }},
    {"number kept in notes", [](Game& g) { return g.enter(8, solution(8), false); }},
    {"clear all notes", [](Game& g) { return g.clear_all_notes(); }},
    {"note in a fresh cell", [](Game& g) { return g.toggle_note(10, 1); }},
    {"reset keeping marks", [](Game& g) { return g.reset(false); }},
    {"number after reset", [](Game& g) { return g.enter(13, 9, true); }},
    {"reset clearing marks", [](Game& g) { return g.reset(true); }},
};

TEST(Game, UndoGoesBackThroughEveryChangeToTheStartAndRedoForwardAgain) {
  Puzzle puzzle(givens().c_str());
  Game game(puzzle);
  std::vector<std::string> states{state(game)};
  // Every change counts, undo and redo as well.
  uint64_t changes = game.changes();
  for (const Change& change : CHANGES) {
    SCOPED_TRACE(change.name);
    ASSERT_TRUE(change.apply(game));
    ASSERT_NE(state(game), states.back());
    states.push_back(state(game));
    EXPECT_EQ(game.changes(), ++changes);
  }
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    SCOPED_TRACE(CHANGES[k - 1].name);
    ASSERT_TRUE(game.undo());
    EXPECT_EQ(state(game), states[k - 1]);
    EXPECT_EQ(game.changes(), ++changes);
  }
  EXPECT_FALSE(game.undo());
  EXPECT_EQ(state(game), states.front());
  for (std::size_t k = 1; k < states.size(); ++k) {
    SCOPED_TRACE(CHANGES[k - 1].name);
    ASSERT_TRUE(game.redo());
    EXPECT_EQ(state(game), states[k]);
    EXPECT_EQ(game.changes(), ++changes);
  }
  EXPECT_FALSE(game.redo());
  EXPECT_EQ(game.changes(), changes);
  game.start();
  EXPECT_EQ(game.changes(), ++changes);  // a new puzzle is another game
  game.start(ZiforaPlugin::Notes());
  EXPECT_EQ(game.changes(), ++changes);
}

TEST(Game, NoChangeMakesNoStepAndKeepsRedo) {
  const Change refused[] = {
      {"number in a given", [](Game& g) { return g.enter(0, 5, true); }},
      {"same number", [](Game& g) { return g.enter(1, solution(1), true); }},
      {"Red in a given", [](Game& g) { return g.enter_next(0, true); }},
      {"note in a given", [](Game& g) { return g.toggle_note(0, 2); }},
      {"note in a filled cell", [](Game& g) { return g.toggle_note(1, 2); }},
      {"clear notes of a given", [](Game& g) { return g.clear_notes(0); }},
      {"clear notes of a cell without", [](Game& g) { return g.clear_notes(2); }},
      {"clear all notes without any", [](Game& g) { return g.clear_all_notes(); }},
  };
  for (const Change& change : refused) {
    SCOPED_TRACE(change.name);
    Puzzle puzzle(givens().c_str());
    Game game(puzzle);
    // Leaves one step to undo, the number in cell 1, and one to redo, the mark on cell 5. The
    // refused change has to keep both.
    game.enter(1, solution(1), true);
    game.toggle_mark(5);
    game.undo();
    const std::string before = state(game);
    const uint64_t changes = game.changes();
    EXPECT_FALSE(change.apply(game));
    EXPECT_EQ(state(game), before);
    EXPECT_EQ(game.changes(), changes);
    EXPECT_TRUE(game.redo());  // the undone mark is still there to redo
    EXPECT_TRUE(game.undo());
    EXPECT_TRUE(game.undo());   // and the number before it
    EXPECT_FALSE(game.undo());  // but nothing of the refused change
  }
}

TEST(Game, ChangeAfterUndoDropsTheRedo) {
  Puzzle puzzle(givens().c_str());
  Game game(puzzle);
  game.enter(1, 2, true);
  game.enter(2, 3, true);
  game.undo();
  EXPECT_TRUE(game.can_redo());
  // The mark takes the place of the undone number in cell 2, so the one undo below removes the
  // mark alone: cell 1 still holds 2 and cell 2 stays empty.
  game.toggle_mark(7);
  EXPECT_FALSE(game.can_redo());
  EXPECT_FALSE(game.redo());
  game.undo();
  EXPECT_EQ(puzzle.get(2), 0u);
  EXPECT_EQ(puzzle.get(1), 2u);
}

TEST(Game, NumberLeavesTheNotesOfItsUnitsOnlyWhenAsked) {
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove);
    Puzzle puzzle(givens().c_str());
    Game game(puzzle);
    // Cell 2 shares row and region with cell 1, cell 10 column and region. Note 8 is set as well,
    // to show that entering 6 takes out no other number.
    for (Pos p : {2u, 10u, 59u, 17u}) game.toggle_note(p, 6), game.toggle_note(p, 8);
    game.enter(1, 6, remove);  // 2 and 10 share a unit with 1; 59 and 17 do not
    for (Pos p : {2u, 10u}) EXPECT_EQ(game.notes().has(p, 6), !remove) << p;
    for (Pos p : {2u, 10u, 59u, 17u}) EXPECT_TRUE(game.notes().has(p, 8)) << p;
    for (Pos p : {59u, 17u}) EXPECT_TRUE(game.notes().has(p, 6)) << p;
    // One undo takes back the number together with the notes it removed; these are not a step of
    // their own.
    game.undo();
    for (Pos p : {2u, 10u}) EXPECT_TRUE(game.notes().has(p, 6)) << p;
  }
}

// The notes with number taken out of the peers of pos (none for 0).
ZiforaPlugin::Notes without(ZiforaPlugin::Notes notes, Pos pos, unsigned number) {
  if (number) notes.remove_from_peers(pos, number);
  return notes;
}

// Red cycles one cell through its numbers to empty: at each press the
// notes are those of the start without the number now in the cell, and each
// press is one step back.
TEST(Game, RedGivesBackWhatTheNumberBeforeTook) {
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove);
    Puzzle puzzle(givens().c_str());
    Game game(puzzle);
    game.fill_notes();
    const ZiforaPlugin::Notes start = game.notes();
    const Pos cell = 4;
    std::vector<std::string> states{state(game)};
    do {
      ASSERT_TRUE(game.enter_next(cell, remove));
      SCOPED_TRACE(puzzle.get(cell));
      EXPECT_TRUE(game.notes() == without(start, cell, remove ? puzzle.get(cell) : 0));
      states.push_back(state(game));
    } while (puzzle.get(cell) != 0);
    ASSERT_GT(states.size(), 3u);
    for (std::size_t k = states.size() - 1; k > 0; --k) {
      ASSERT_TRUE(game.undo());
      EXPECT_EQ(state(game), states[k - 1]);
    }
  }
}

// A change between two presses ends the trial: the number Red left keeps
// its notes out, as an entered number does. A refused change does not, nor
// undo and redo, which bring the game back as it was.
TEST(Game, RedKeepsTheNotesOutOnceAnotherChangeCame) {
  struct Between {
    const char* name;
    std::function<bool(Game&)> apply;
    bool ends_trial;
  };
  const Between cases[] = {
      {"number elsewhere", [](Game& g) { return g.enter(79, solution(79), false); }, true},
      {"note elsewhere", [](Game& g) { return g.toggle_note(79, 1); }, true},
      {"Red elsewhere", [](Game& g) { return g.enter_next(79, false); }, true},
      {"undo and redo", [](Game& g) { return g.undo() && g.redo(); }, false},
      {"refused note", [](Game& g) { return !g.toggle_note(0, 1); }, false},
      {"nothing", [](Game&) { return true; }, false},
  };
  for (const Between& c : cases) {
    SCOPED_TRACE(c.name);
    Puzzle puzzle(givens().c_str());
    Game game(puzzle);
    game.fill_notes();
    const ZiforaPlugin::Notes start = game.notes();
    const Pos cell = 4;
    ASSERT_TRUE(game.enter_next(cell, true));
    const unsigned left = puzzle.get(cell);
    ASSERT_FALSE(without(start, cell, left) == start);  // the first number took notes
    ASSERT_TRUE(c.apply(game));
    const ZiforaPlugin::Notes between = c.ends_trial ? game.notes() : start;
    ASSERT_TRUE(game.enter_next(cell, true));
    EXPECT_TRUE(game.notes() == without(between, cell, puzzle.get(cell)));
    for (Pos peer : Zifora::UNIT_TABLES.peers[cell])
      if (start.has(peer, left)) {
        EXPECT_EQ(game.notes().has(peer, left), !c.ends_trial) << peer;
      }
  }
}

// After Red is undone, the next Red goes on from the number the undo put
// back: it gives back the notes that number took.
TEST(Game, RedAfterUndoGivesBackTheNotesOfTheNumberBack) {
  Puzzle puzzle(givens().c_str());
  Game game(puzzle);
  game.fill_notes();
  const ZiforaPlugin::Notes start = game.notes();
  const Pos cell = 4;
  ASSERT_TRUE(game.enter_next(cell, true));
  ASSERT_TRUE(game.enter_next(cell, true));
  ASSERT_TRUE(game.undo());
  const unsigned back = puzzle.get(cell);
  ASSERT_TRUE(game.enter_next(cell, true));
  ASSERT_NE(puzzle.get(cell), back);
  EXPECT_TRUE(game.notes() == without(start, cell, puzzle.get(cell)));
}

// The history as the game file keeps it starts the game again where it was:
// the same undo and redo, Red's trial too.
TEST(Game, AHistoryStartsAgainAsItWas) {
  Puzzle puzzle(givens().c_str());
  Game game(puzzle);
  game.fill_notes();
  game.enter(1, solution(1), true);
  game.toggle_mark(2);
  game.enter_next(4, true);
  game.enter_next(4, true);
  game.undo();
  const std::vector<ZiforaPlugin::SavedStep> steps = game.history_steps();
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(game.redo_steps(), 1u);
  Puzzle copy = puzzle;
  Game again(copy);
  ASSERT_TRUE(again.start(game.notes(), steps, game.redo_steps()));
  EXPECT_EQ(again.undo_steps(), 4u);
  EXPECT_EQ(again.redo_steps(), 1u);
  // Red goes on in both alike, then everything is undone alike.
  ASSERT_TRUE(game.enter_next(4, true));
  ASSERT_TRUE(again.enter_next(4, true));
  EXPECT_EQ(state(again), state(game));
  while (game.undo()) {
    ASSERT_TRUE(again.undo());
    EXPECT_EQ(state(again), state(game));
  }
  EXPECT_FALSE(again.can_undo());
  // A history that does not lead to the board is refused.
  Puzzle other(givens().c_str());
  Game refused(other);
  EXPECT_FALSE(refused.start(ZiforaPlugin::Notes(), steps, 1));
  EXPECT_FALSE(refused.can_undo());
}

TEST(Game, StartBeginsANewHistory) {
  Puzzle puzzle(givens().c_str());
  Game game(puzzle);
  game.enter(1, 2, true);
  game.toggle_note(2, 5);
  game.undo();
  game.start();
  EXPECT_FALSE(game.can_undo());
  EXPECT_FALSE(game.can_redo());
  EXPECT_TRUE(game.notes().empty());
  ZiforaPlugin::Notes notes;
  notes.set(4, 1u << 3);
  game.start(notes);
  EXPECT_TRUE(game.notes() == notes);
  EXPECT_FALSE(game.can_undo());
}

}  // namespace
