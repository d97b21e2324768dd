/*
 * Translates between the plugin's difficulties and hints and the engine's bands and steps. A hint
 * starts from the givens and current numbers read out of the puzzle, goes through the engine's
 * search and comes back as cells to highlight, a phrase and a list of actions; applying it replays
 * those actions on the game as ordinary changes.
 */
#include "difficulty.h"

#include "banded.h"
#include "phrases.h"
#include "rating.h"

namespace ZiforaPlugin {

const char* const DIFFICULTY_NAMES[DIFFICULTIES] = {PHRASE("by givens count"), PHRASE("easy"),
                                                    PHRASE("medium"),          PHRASE("hard"),
                                                    PHRASE("expert"),          PHRASE("extreme")};

namespace {

void no_step(BoardHint& hint) {
  hint.kind = BoardHint::NO_STEP;
  hint.phrase = PHRASE("No logical step found");
}

}  // namespace

namespace {

using Zifora::Technique;

// Both arrays hold 0 for an empty cell; a number the player entered stands in cells alone, so the
// engine can tell it from a given.
void read_board(const Zifora::Puzzle& puzzle, uint8_t* givens, uint8_t* cells) {
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    cells[p] = uint8_t(puzzle.get(p));
    givens[p] = puzzle.given(p) ? cells[p] : 0;
  }
}

// The technique's phrase; the singles say where they are.
void name_step(const Zifora::Step& step, BoardHint& hint) {
  hint.phrase = Zifora::technique_phrase(step.technique);
  switch (step.technique) {
    case Technique::hidden_single_region:
      // Units count rows 0..8, columns 9..17 and regions from 18, so unit 20 is shown as region 3.
      hint.first = step.unit - 18 + 1;
      break;
    case Technique::hidden_single_line:
      hint.phrase =
          step.unit < 9 ? PHRASE("Hidden single in row %d") : PHRASE("Hidden single in column %d");
      hint.first = step.unit % 9 + 1;
      break;
    case Technique::naked_single:
      hint.first = step.actions[0].cell / 9 + 1;
      hint.second = step.actions[0].cell % 9 + 1;
      break;
    default:
      break;
  }
}

bool places(const Zifora::Step& step) {
  for (int i = 0; i < step.action_count; ++i)
    if (step.actions[i].place) return true;
  return false;
}

void take_cells(const Zifora::Step& step, BoardHint& hint) {
  for (int i = 0; i < step.cell_count; ++i) hint.cells.set(step.cells[i]);
}

}  // namespace

bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens) {
  return Zifora::generate_in_band(Zifora::Band(difficulty - 1), 0, symmetric, seed, &abandon,
                                  givens);
}

int rated_difficulty(const Zifora::Puzzle& puzzle) {
  uint8_t givens[Zifora::SDIM], cells[Zifora::SDIM];
  read_board(puzzle, givens, cells);
  const Zifora::Rating rating = Zifora::rate(givens);
  return rating.verdict == Zifora::Verdict::one ? int(rating.band) + 1 : 0;
}

BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const Zifora::Notes* notes) {
  BoardHint hint;
  uint8_t givens[Zifora::SDIM], cells[Zifora::SDIM];
  read_board(puzzle, givens, cells);
  Zifora::Mask masks[Zifora::SDIM];
  if (notes)
    for (unsigned p = 0; p < Zifora::SDIM; ++p) masks[p] = notes->get(p);
  Zifora::Hint found = Zifora::find_hint(givens, cells, notes ? masks : nullptr);
  switch (found.result) {
    case Zifora::HintResult::solved:
      return hint;
    case Zifora::HintResult::no_solution:
      no_step(hint);
      return hint;
    case Zifora::HintResult::wrong_number:
      hint.kind = BoardHint::WRONG_NUMBER;
      hint.phrase = PHRASE("Wrong number in row %d, column %d");
      hint.wrong_cell = found.wrong_cell;
      hint.first = found.wrong_cell / 9 + 1;
      hint.second = found.wrong_cell % 9 + 1;
      hint.cells.set(found.wrong_cell);
      return hint;
    case Zifora::HintResult::step:
      break;
  }
  hint.kind = BoardHint::STEP;
  take_cells(found.step, hint);
  // Techniques are compared by their enum values, a later one counting as harder.
  Technique hardest = found.step.technique;
  if (!notes) {
    // Removals would not show without notes: they are made here, on a copy,
    // up to the step that places a number.
    Zifora::Candidates board;
    // The copy starts from the numbers alone and keeps each removal in its masks, so the next
    // search builds on the ones before.
    board.load(cells);
    // Each step removes a candidate: at most one round for each.
    for (int round = 0; !places(found.step); ++round) {
      Zifora::apply_step(board, found.step);
      found = Zifora::find_hint(givens, cells, board.mask);
      // The search can also end without a step; the round limit, one for each cell and digit,
      // guarantees that the loop ends.
      if (found.result != Zifora::HintResult::step || round == int(Zifora::SDIM * Zifora::DIM)) {
        no_step(hint);
        return hint;
      }
      take_cells(found.step, hint);
      if (found.step.technique > hardest) hardest = found.step.technique;
    }
  }
  // A placement easier than a removal before it is named by that removal's technique, without a
  // place: a hidden single reached through a harder step shows the harder step's phrase.
  if (hardest == found.step.technique)
    name_step(found.step, hint);
  else
    hint.phrase = Zifora::technique_phrase(hardest);
  // Only the last step's actions are handed on; without notes that is the placing step, and the
  // removals leading to it show just as highlighted cells.
  for (int i = 0; i < found.step.action_count; ++i) {
    const Zifora::Action& a = found.step.actions[i];
    hint.actions[hint.action_count++] = {a.cell, a.digit, a.place};
  }
  return hint;
}

void apply_board_hint(const BoardHint& hint, Zifora::Game& game, bool remove_notes) {
  for (int i = 0; i < hint.action_count; ++i) {
    const HintAction& a = hint.actions[i];
    // Toggling a note that is already gone would put it back, so only notes still present are
    // toggled.
    if (a.place)
      game.enter(a.cell, a.digit, remove_notes);
    else if (game.notes().has(a.cell, a.digit))
      game.toggle_note(a.cell, a.digit);
  }
}

}  // namespace ZiforaPlugin
