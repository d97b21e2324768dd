/*
 * Turns what the rating engine finds on a board into a hint that can be shown and then applied.
 * find_board_hint copies the puzzle into plain arrays, asks the engine and fills a BoardHint, with
 * describe_step adding each step's cells and digits and replacing the text. Without notes it goes
 * on applying steps to a private copy of the candidates until one places a number. The game itself
 * changes only when apply_board_hint plays the hint's actions through Game.
 */
#include "game/boardhint.h"

#include "engine/rating.h"

namespace ZiforaPlugin {

namespace {

using Zifora::Mask;
using Zifora::Technique;

Mask bit(int digit) { return Mask(1u << digit); }

// Copies the step's cells and digits onto the board's hint.
void show_step(const Zifora::Step& step, const Mask* candidates, BoardHint& hint) {
  std::array<Mask, Zifora::SDIM> removed{};
  for (int i = 0; i < step.action_count; ++i) {
    const Zifora::Action& a = step.actions[i];
    hint.changed.set(a.cell);
    if (a.place) {
      hint.digits[a.cell] |= bit(a.digit);
    } else {
      // This step's removals are also kept apart, because hint.removed piles up over several steps
      // while digits_about is to get those of the present step.
      removed[a.cell] |= bit(a.digit);
      hint.removed[a.cell] |= bit(a.digit);
    }
  }
  for (int i = 0; i < step.cell_count; ++i) {
    const int c = step.cells[i];
    hint.resting.set(c);
    hint.digits[c] |= digits_about(step, candidates[c], removed[c]);
  }
}

void no_step(BoardHint& hint) {
  hint = BoardHint();
  hint.kind = BoardHint::NO_STEP;
  hint.text = no_step_text();
}

void read_board(const Zifora::Puzzle& puzzle, uint8_t* givens, uint8_t* cells) {
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    cells[p] = uint8_t(puzzle.get(p));
    givens[p] = puzzle.given(p) ? cells[p] : 0;
  }
}

bool places(const Zifora::Step& step) {
  for (int i = 0; i < step.action_count; ++i)
    if (step.actions[i].place) return true;
  return false;
}

}  // namespace

void describe_step(const Zifora::Step& step, const Mask* candidates, BoardHint& hint) {
  show_step(step, candidates, hint);
  hint.text = step_text(step, candidates);
}

BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const ZiforaPlugin::Notes* notes) {
  BoardHint hint;
  uint8_t givens[Zifora::SDIM], cells[Zifora::SDIM];
  read_board(puzzle, givens, cells);
  Mask masks[Zifora::SDIM];
  // Without notes masks stays uninitialised, which is why the engine then gets null instead of the
  // array.
  if (notes)
    for (unsigned p = 0; p < Zifora::SDIM; ++p) masks[p] = notes->get(p);
  Zifora::Hint found = Zifora::find_hint(givens, cells, notes ? masks : nullptr);
  switch (found.result) {
    case Zifora::HintResult::SOLVED:
      // The hint is still as constructed, kind NONE with no actions, so applying it changes
      // nothing.
      return hint;
    case Zifora::HintResult::NO_SOLUTION:
      no_step(hint);
      return hint;
    case Zifora::HintResult::WRONG_NUMBER:
      hint.kind = BoardHint::WRONG_NUMBER;
      hint.text = wrong_number_text(found.wrong_cell);
      hint.wrong_cell = found.wrong_cell;
      hint.resting.set(found.wrong_cell);
      return hint;
    case Zifora::HintResult::STEP:
      break;
  }
  hint.kind = BoardHint::STEP;
  describe_step(found.step, found.candidates, hint);
  HintText hardest = hint.text;
  Technique hardest_technique = found.step.technique;
  if (!notes) {
    // Without notes the removals would not show, so they are made here, on a
    // copy, up to the step that places a number.
    Zifora::Candidates board;
    board.load(cells);
    // Each step removes a candidate, so there is at most one round per candidate.
    for (int round = 0; !places(found.step); ++round) {
      Zifora::apply_step(board, found.step);
      // Passing board.mask lets the engine see the removals made so far. As found is overwritten,
      // the loop's test and the actions below belong to the newest step, and only hardest
      // remembers an earlier one.
      found = Zifora::find_hint(givens, cells, board.mask);
      // Here every result but STEP ends as NO_STEP, and no_step also throws away the cells
      // gathered in earlier rounds.
      if (found.result != Zifora::HintResult::STEP || round == int(Zifora::SDIM * Zifora::DIM)) {
        no_step(hint);
        return hint;
      }
      describe_step(found.step, found.candidates, hint);
      // Techniques compare by their enum order; on a tie the earlier step's text stays.
      if (found.step.technique > hardest_technique) {
        hardest_technique = found.step.technique;
        hardest = leading_text(hardest_technique, hint.text);
      }
    }
  }
  // A cell that one step rests on may be changed by another, and it then counts as changed only.
  // Both sets must be complete, so this comes after the loop.
  hint.resting &= ~hint.changed;
  if (hardest_technique != found.step.technique) {
    // The text names the hardest step, then the number that the steps together place.
    const Zifora::Action& placed = found.step.actions[0];
    hint.text = then_text(std::move(hardest), placed.digit, placed.cell);
  }
  // Only the last step's actions are taken. The removals made on the copy are shown by the hint
  // but never applied to the game.
  for (int i = 0; i < found.step.action_count; ++i) {
    const Zifora::Action& a = found.step.actions[i];
    hint.actions[hint.action_count++] = {a.cell, a.digit, a.place};
  }
  return hint;
}

void apply_board_hint(const BoardHint& hint, ZiforaPlugin::Game& game, bool remove_notes) {
  for (int i = 0; i < hint.action_count; ++i) {
    // Toggling a note that is already gone would set it again, so a removal is played only while
    // the note is there.
    const HintAction& a = hint.actions[i];
    if (a.place)
      game.enter(a.cell, a.digit, remove_notes);
    else if (game.notes().has(a.cell, a.digit))
      game.toggle_note(a.cell, a.digit);
  }
}

}  // namespace ZiforaPlugin
