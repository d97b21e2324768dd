/*
 * Stores sets of choices in numbered slots and indexes them both ways: a slot leads to its set,
 * and a choice leads to a bit mask of the slots whose sets hold it. Both ways of adding a set go
 * through put(), which keeps sets, used and holding in step. A lookup picks a slot mask and tests
 * just those sets against the emptied choices.
 */
#include "engine/other_solutions.h"

namespace Zifora {

OtherSolutions::OtherSolutions() : sets(), used(), holding(), kept_count(0), learned_count(0) {}

void OtherSolutions::put(unsigned slot, CellSet choices) {
  const uint64_t bit = uint64_t(1) << (slot % 64);
  // The old set must leave the index first, or a reused ring slot would stay listed under choices
  // it no longer holds.
  for (CellSet old = sets[slot]; !old.empty();) holding[old.pop_first()][slot / 64] &= ~bit;
  sets[slot] = choices;
  for (CellSet now = choices; !now.empty();) holding[now.pop_first()][slot / 64] |= bit;
  used[slot / 64] |= bit;
}

void OtherSolutions::keep(CellSet choices) {
  if (kept_count == KEPT) return;
  put(kept_count++, choices);
}

// Learned sets fill slots 144 to 399; the 257th goes to slot 144 again.
void OtherSolutions::learn(CellSet choices) { put(KEPT + learned_count++ % LEARNED, choices); }

const CellSet* OtherSolutions::first_within(CellSet empty, const uint64_t* slots) const {
  for (unsigned w = 0; w < WORDS; ++w)
    for (uint64_t bits = slots[w]; bits; bits &= bits - 1) {
      const CellSet& set = sets[64 * w + __builtin_ctzll(bits)];
      if (set.without(empty).empty()) return &set;
    }
  return nullptr;
}

const CellSet* OtherSolutions::within(CellSet empty) const { return first_within(empty, used); }

const CellSet* OtherSolutions::within(CellSet empty, unsigned choice) const {
  return empty.has(choice) ? first_within(empty, holding[choice]) : nullptr;
}

const CellSet* OtherSolutions::within(CellSet empty, unsigned choice, unsigned other) const {
  if (!empty.has(choice) || !empty.has(other)) return nullptr;
  uint64_t both[WORDS];
  for (unsigned w = 0; w < WORDS; ++w) both[w] = holding[choice][w] & holding[other][w];
  return first_within(empty, both);
}

void OtherSolutions::places_for(CellSet empty, unsigned choices, CellSet* places) const {
  for (unsigned a = 0; a < choices; ++a) places[a] = empty;
  // A set with a single choice a outside empty leaves as places for a only
  // the choices of empty inside the set.
  for (unsigned w = 0; w < WORDS; ++w)
    for (uint64_t bits = used[w]; bits; bits &= bits - 1) {
      const CellSet& set = sets[64 * w + __builtin_ctzll(bits)];
      // With two or more choices outside, emptying one cannot complete the set, so it limits no
      // places.
      const CellSet outside = set.without(empty);
      if (outside.empty() || outside.several()) continue;
      places[outside.first()] &= set;
    }
}

}  // namespace Zifora
