// The generator's climb to few givens: it empties every choice that can go,
// in the candidate order, then gives back one choice to empty two others as
// long as that helps, or swaps one for another when nothing does.
#include <cstdint>

#include "engine/generator.h"

namespace Zifora {

namespace {

// More side steps find hardly more puzzles.
constexpr unsigned SIDE_STEPS = 4;

}  // namespace

struct Generator::Climb {
  unsigned max_checks = 0;
  CellSet base;  // the choices emptied
  unsigned count = 0;
  // The choices given back by a side step, which are never again tried in
  // another's place.
  CellSet kept;
  unsigned side_steps = 0;
  // The side step of this trade: r swapped for y (none when r == pos_count).
  unsigned side_r = 0, side_y = 0;
};

bool Generator::climb(unsigned max_checks) {
  Climb climb;
  climb.max_checks = max_checks;
  grow(climb, pos_count);
  while (climb.count < free_count && checks < max_checks && trade(climb)) {}
  if (climb.count < free_count) return false;
  bool mask[SDIM];
  givens_of(climb.base, mask);
  puzzle.set_givens(full_puzzle, mask);
  return true;
}

// Tries each choice once, together with those chosen before it. The
// choices are checked in batches: a batch that keeps one solution is
// emptied as a whole. A batch that does not keep one drops the last of its
// choices that the other solution needs and is checked again without it;
// the choices after the dropped one are tried anew.
void Generator::grow(Climb& climb, unsigned skip) const {
  unsigned next = 0;
  while (next < pos_count && climb.count < free_count && checks < climb.max_checks) {
    unsigned batch[SDIM], size = 0;
    CellSet empty = climb.base;
    const unsigned wanted = (free_count - climb.count + 1) / 2;
    for (; next < pos_count && size < wanted; ++next) {
      if (climb.base.has(next) || next == skip) continue;
      CellSet trial = empty;
      trial.add(next);
      if (others.within(trial, next)) continue;
      batch[size++] = next;
      empty = trial;
    }
    while (size > 0 && checks < climb.max_checks) {
      const CellSet other = other_solution(empty);
      if (other.empty()) {
        climb.count += size;
        climb.base = empty;
        break;
      }
      unsigned last = size - 1;
      while (!other.has(batch[last])) --last;
      next = batch[last] + 1;
      size = last;
      empty = climb.base;
      for (unsigned k = 0; k < size; ++k) empty.add(batch[k]);
    }
  }
}

// Gives back one choice r when two others can go in its place. When no r
// allows that, swaps the first r found for a single other choice (at most
// SIDE_STEPS times in a climb); that r is then never again tried in
// another's place. The choices r tried first are those with the most other
// choices that no known other solution refuses in their place.
bool Generator::trade(Climb& climb) const {
  climb.side_r = pos_count;
  CellSet places[SDIM];
  others.places_for(climb.base, pos_count, places);
  unsigned order[SDIM], order_count = 0, open_of[SDIM] = {};
  for (unsigned r = 0; r < pos_count; ++r) {
    if (!climb.base.has(r)) continue;
    for (unsigned a = 0; a < pos_count; ++a)
      if (!climb.base.has(a) && !climb.kept.has(a) && places[a].has(r)) ++open_of[r];
    unsigned k = order_count++;
    for (; k > 0 && open_of[order[k - 1]] < open_of[r]; --k) order[k] = order[k - 1];
    order[k] = r;
  }
  for (unsigned o = 0; o < order_count && open_of[order[o]] >= 2 && checks < climb.max_checks; ++o)
    if (give_back(climb, order[o], places)) return true;
  if (climb.side_r == pos_count || climb.side_steps == SIDE_STEPS) return false;
  climb.base.remove(climb.side_r);
  climb.base.add(climb.side_y);
  climb.kept.add(climb.side_r);
  ++climb.side_steps;
  return true;
}

bool Generator::give_back(Climb& climb, unsigned r, const CellSet* places) const {
  CellSet without = climb.base;
  without.remove(r);
  // The choices that can go alone in r's place, among those that no known
  // other solution refuses; each is then tried together with those found
  // before it.
  unsigned alone[SDIM], alone_count = 0, open_count = 0;
  for (unsigned a = 0; a < pos_count; ++a) {
    if (climb.base.has(a) || climb.kept.has(a) || !places[a].has(r)) continue;
    CellSet trial = without;
    trial.add(a);
    if (!others.within(trial, a)) alone[open_count++] = a;
  }
  for (unsigned k = 0;
       k < open_count && alone_count + open_count - k >= 2 && checks < climb.max_checks; ++k) {
    const unsigned y = alone[k];
    CellSet trial = without;
    trial.add(y);
    if (others.within(trial, y) || !other_solution(trial).empty()) continue;
    if (climb.side_r == pos_count) {
      climb.side_r = r;
      climb.side_y = y;
    }
    for (unsigned x = 0; x < alone_count && checks < climb.max_checks; ++x) {
      CellSet empty = trial;
      empty.add(alone[x]);
      if (others.within(empty, alone[x], y) || !other_solution(empty).empty()) continue;
      ++climb.count;
      climb.base = empty;
      grow(climb, r);
      return true;
    }
    alone[alone_count++] = y;
  }
  return false;
}

}  // namespace Zifora
