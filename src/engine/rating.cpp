#include "rating.h"

#include "techniques.h"

namespace Zifora {

namespace {

// The most constrained empty cell.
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
  step.clear(Technique::guess);
  step.digit = solution[c];
  step.add_cell(c);
  step.add_action(c, solution[c], true);
}

// The finer score: MOST_ADDED * work / (work + HALF_WORK), so half of it
// for about 40 open cells of five candidates each.
constexpr double MOST_ADDED = 0.09;
constexpr double HALF_WORK = 200;
constexpr unsigned ROUND_WORK = 4;

unsigned candidate_count(const Candidates& board) {
  unsigned n = 0;
  for (int c = 0; c < CELLS; ++c) n += unsigned(bits(board.mask[c]));
  return n;
}

// The path from board to the solution, or until a step needs more than
// ceiling; true when solved.
bool follow(Candidates& board, const uint8_t* solution, Technique ceiling, StepSink* sink,
            Rating& rating) {
  Step step;
  Ladder ladder;
  bool singles = true;  // the last step was a single (or there was none)
  while (!board.solved()) {
    if (!ladder.find(board, step)) make_guess(board, solution, step);
    if (step.technique > rating.hardest) rating.hardest = step.technique;
    if (step.technique > ceiling) return false;
    bool hard = step.technique > Technique::naked_single;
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

void Ladder::changes(const Candidates& board, int t, Changes& fresh) const {
  fresh.all = !seen[t].known;
  if (fresh.all) return;
  fresh.cells = {};
  for (int d = 1; d <= 9; ++d) {
    fresh.lost[d] = seen[t].with[d].without(board.cells_with(d));
    fresh.cells |= fresh.lost[d];
  }
}

bool Ladder::failed(const Candidates& board, int t) {
  seen[t].known = true;
  for (int d = 1; d <= 9; ++d) seen[t].with[d] = board.cells_with(d);
  return false;
}

bool Ladder::find(const Candidates& b, Step& s) {
  if (find_hidden_single(b, true, s) || find_hidden_single(b, false, s) || find_naked_single(b, s))
    return true;
  Changes fresh;
  // Each technique given what changed since it last found nothing, in the
  // order of the ladder.
  auto look = [&](Technique t, auto&& finder) {
    changes(b, int(t), fresh);
    return (fresh.all || !fresh.cells.empty()) && finder() ? true : failed(b, int(t));
  };
  return look(Technique::pointing, [&] { return find_pointing(b, s, fresh); }) ||
         look(Technique::claiming, [&] { return find_claiming(b, s, fresh); }) ||
         look(Technique::naked_pair, [&] { return find_naked_subset(b, 2, s, fresh); }) ||
         look(Technique::x_wing, [&] { return find_fish(b, 2, s, fresh); }) ||
         look(Technique::hidden_pair, [&] { return find_hidden_subset(b, 2, s, fresh); }) ||
         look(Technique::naked_triple, [&] { return find_naked_subset(b, 3, s, fresh); }) ||
         look(Technique::swordfish, [&] { return find_fish(b, 3, s, fresh); }) ||
         look(Technique::hidden_triple, [&] { return find_hidden_subset(b, 3, s, fresh); }) ||
         look(Technique::xy_wing, [&] { return find_xy_wing(b, s, fresh); }) ||
         look(Technique::xyz_wing, [&] { return find_xyz_wing(b, s, fresh); }) ||
         look(Technique::naked_quad, [&] { return find_naked_subset(b, 4, s, fresh); }) ||
         look(Technique::jellyfish, [&] { return find_fish(b, 4, s, fresh); }) ||
         look(Technique::hidden_quad, [&] { return find_hidden_subset(b, 4, s, fresh); }) ||
         look(Technique::x_chain, [&] { return find_x_chain(b, s, fresh); }) || find_aic(b, s) ||
         find_forcing_chain(b, s);
}

bool find_step(const Candidates& b, Step& s) {
  return find_hidden_single(b, true, s) || find_hidden_single(b, false, s) ||
         find_naked_single(b, s) || find_pointing(b, s) || find_claiming(b, s) ||
         find_naked_subset(b, 2, s) || find_fish(b, 2, s) || find_hidden_subset(b, 2, s) ||
         find_naked_subset(b, 3, s) || find_fish(b, 3, s) || find_hidden_subset(b, 3, s) ||
         find_xy_wing(b, s) || find_xyz_wing(b, s) || find_naked_subset(b, 4, s) ||
         find_fish(b, 4, s) || find_hidden_subset(b, 4, s) || find_x_chain(b, s) ||
         find_aic(b, s) || find_forcing_chain(b, s);
}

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
  if (count.verdict != Verdict::one) return rating;
  for (int c = 0; c < CELLS; ++c) rating.solution[c] = count.solution[c];
  Candidates board;
  board.load(cells);
  follow(board, rating.solution, Technique::guess, sink, rating);
  finish(rating);
  return rating;
}

bool rate_up_to(const uint8_t* cells, const uint8_t* solution, Technique ceiling, Rating& rating) {
  rating = Rating();
  rating.verdict = Verdict::one;
  for (int c = 0; c < CELLS; ++c) rating.solution[c] = solution[c];
  Candidates board;
  board.load(cells);
  bool solved = follow(board, solution, ceiling, nullptr, rating);
  finish(rating);
  return solved;
}

namespace {

// The step on board with the player's notes, the solution known.
void hint_step(Candidates& board, const uint8_t* solution, const Mask* notes, Step& step) {
  if (notes)
    for (int c = 0; c < CELLS; ++c)
      // Notes without the solution's number are the player's error: left out.
      if (!board.value[c] && (notes[c] >> solution[c] & 1)) {
        for (Mask m = board.mask[c] & ~notes[c]; m; m &= Mask(m - 1)) board.remove(c, lowest(m));
      }
  if (!find_step(board, step)) make_guess(board, solution, step);
}

}  // namespace

Hint find_hint(const uint8_t* givens, const uint8_t* cells, const Mask* notes) {
  Hint hint;
  SolutionCount count = count_solutions(givens);
  if (count.verdict != Verdict::one) return hint;
  for (int c = 0; c < CELLS; ++c)
    if (cells[c] && cells[c] != count.solution[c]) {
      hint.result = HintResult::wrong_number;
      hint.wrong_cell = int8_t(c);
      return hint;
    }
  Candidates board;
  board.load(cells);
  if (board.solved()) {
    hint.result = HintResult::solved;
    return hint;
  }
  hint_step(board, count.solution, notes, hint.step);
  hint.result = HintResult::step;
  return hint;
}

bool next_step(const uint8_t* cells, const Mask* notes, Step& step) {
  Candidates board;
  if (!board.load(cells) || board.solved()) return false;
  SolutionCount count = count_solutions(cells);
  if (count.verdict != Verdict::one) return false;
  hint_step(board, count.solution, notes, step);
  return true;
}

}  // namespace Zifora
