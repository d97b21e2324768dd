#include "engine/rating.h"

namespace Zifora {

namespace {

// Returns the most constrained empty cell.
int guess_cell(const Candidates& board) {
  int best = -1, fewest = 10;
  for (int c = 0; c < CELLS; ++c)
    if (!board.value[c] && bits(board.mask[c]) < fewest) {
      best = c;
      fewest = bits(board.mask[c]);
    }
  return best;
}

void make_guess(const Candidates& board, const uint8_t* solution, Step& step) {
  int c = guess_cell(board);
  step.clear(Technique::GUESS);
  step.digit = solution[c];
  step.add_cell(c);
  step.add_action(c, solution[c], true);
}

// The finer score adds MOST_ADDED * work / (work + HALF_WORK), which is half
// of MOST_ADDED for about 40 open cells of five candidates each.
constexpr double MOST_ADDED = 0.09;
constexpr double HALF_WORK = 200;
constexpr unsigned ROUND_WORK = 4;

unsigned candidate_count(const Candidates& board) {
  unsigned n = 0;
  for (int c = 0; c < CELLS; ++c) n += unsigned(bits(board.mask[c]));
  return n;
}

// Follows the path from board to the solution, or until a step needs more
// than ceiling; true when the board is solved.
bool follow(Candidates& board, const uint8_t* solution, Technique ceiling, StepSink* sink,
            Rating& rating) {
  Step step;
  Ladder ladder;
  bool singles = true;  // the last step was a single (or there was none)
  while (!board.solved()) {
    if (!ladder.find(board, step)) make_guess(board, solution, step);
    if (step.technique > rating.hardest) rating.hardest = step.technique;
    if (step.technique > ceiling) return false;
    bool hard = step.technique > Technique::NAKED_SINGLE;
    if (hard && !rating.hard_steps++) rating.stall_candidates = candidate_count(board);
    rating.hard_rounds += hard && singles;
    singles = !hard;
    apply_step(board, step);
    ++rating.steps;
    if (sink) sink->step(step);
  }
  return true;
}

void finish(Rating& rating) {
  rating.band = technique_band(rating.hardest);
  double work = rating.stall_candidates + ROUND_WORK * rating.hard_rounds;
  rating.score = technique_score(rating.hardest) + MOST_ADDED * work / (work + HALF_WORK);
}

}  // namespace

void apply_step(Candidates& board, const Step& step) {
  for (int i = 0; i < step.action_count; ++i) {
    const Action& a = step.actions[i];
    if (a.place)
      board.place(a.cell, a.digit);
    else
      board.remove(a.cell, a.digit);
  }
}

Rating rate(const uint8_t* cells, StepSink* sink) {
  Rating rating;
  SolutionCount count = count_solutions(cells);
  rating.verdict = count.verdict;
  if (count.verdict != Verdict::ONE) return rating;
  for (int c = 0; c < CELLS; ++c) rating.solution[c] = count.solution[c];
  Candidates board;
  board.load(cells);
  follow(board, rating.solution, Technique::GUESS, sink, rating);
  finish(rating);
  return rating;
}

bool rate_up_to(const uint8_t* cells, const uint8_t* solution, Technique ceiling, Rating& rating) {
  rating = Rating();
  rating.verdict = Verdict::ONE;
  for (int c = 0; c < CELLS; ++c) rating.solution[c] = solution[c];
  Candidates board;
  board.load(cells);
  bool solved = follow(board, solution, ceiling, nullptr, rating);
  finish(rating);
  return solved;
}

namespace {

// Finds the step on board after taking in the player's notes; the solution
// is known.
void hint_step(Candidates& board, const uint8_t* solution, const Mask* notes, Step& step) {
  if (notes)
    for (int c = 0; c < CELLS; ++c)
      // Notes that lack the solution's number are the player's error and are
      // left out.
      if (!board.value[c] && (notes[c] >> solution[c] & 1)) {
        for (Mask m = board.mask[c] & ~notes[c]; m; m &= Mask(m - 1)) board.remove(c, lowest(m));
      }
  if (!find_step(board, step)) make_guess(board, solution, step);
}

}  // namespace

Hint find_hint(const uint8_t* givens, const uint8_t* cells, const Mask* notes) {
  Hint hint;
  SolutionCount count = count_solutions(givens);
  if (count.verdict != Verdict::ONE) return hint;
  for (int c = 0; c < CELLS; ++c)
    if (cells[c] && cells[c] != count.solution[c]) {
      hint.result = HintResult::WRONG_NUMBER;
      hint.wrong_cell = int8_t(c);
      return hint;
    }
  Candidates board;
  board.load(cells);
  if (board.solved()) {
    hint.result = HintResult::SOLVED;
    return hint;
  }
  hint_step(board, count.solution, notes, hint.step);
  for (int c = 0; c < CELLS; ++c) hint.candidates[c] = board.mask[c];
  hint.result = HintResult::STEP;
  return hint;
}

}  // namespace Zifora
