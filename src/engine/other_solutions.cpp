#include "engine/other_solutions.h"

namespace Zifora {

namespace {

bool holds(const uint64_t* set, unsigned choice) { return set[choice / 64] >> (choice % 64) & 1; }

}  // namespace

OtherSolutions::OtherSolutions() : sets(), used(), holding(), kept_count(0), learned_count(0) {}

void OtherSolutions::put(unsigned slot, const uint64_t* choices) {
  uint64_t* set = sets[slot];
  const uint64_t bit = uint64_t(1) << (slot % 64);
  for (unsigned w = 0; w < 2; ++w)
    for (uint64_t bits = set[w]; bits; bits &= bits - 1)
      holding[64 * w + __builtin_ctzll(bits)][slot / 64] &= ~bit;
  set[0] = choices[0];
  set[1] = choices[1];
  for (unsigned w = 0; w < 2; ++w)
    for (uint64_t bits = set[w]; bits; bits &= bits - 1)
      holding[64 * w + __builtin_ctzll(bits)][slot / 64] |= bit;
  used[slot / 64] |= bit;
}

void OtherSolutions::keep(const uint64_t* choices) {
  if (kept_count == KEPT) return;
  put(kept_count++, choices);
}

const uint64_t* OtherSolutions::learn(const uint64_t* choices) {
  const unsigned slot = KEPT + learned_count++ % LEARNED;
  put(slot, choices);
  return sets[slot];
}

const uint64_t* OtherSolutions::first_within(const uint64_t* empty, const uint64_t* slots) const {
  for (unsigned w = 0; w < WORDS; ++w)
    for (uint64_t bits = slots[w]; bits; bits &= bits - 1) {
      const uint64_t* set = sets[64 * w + __builtin_ctzll(bits)];
      if (!(set[0] & ~empty[0]) && !(set[1] & ~empty[1])) return set;
    }
  return nullptr;
}

const uint64_t* OtherSolutions::within(const uint64_t* empty) const {
  return first_within(empty, used);
}

const uint64_t* OtherSolutions::within(const uint64_t* empty, unsigned choice) const {
  return holds(empty, choice) ? first_within(empty, holding[choice]) : nullptr;
}

void OtherSolutions::places_for(const uint64_t* empty, unsigned choices,
                                uint64_t (*places)[2]) const {
  for (unsigned a = 0; a < choices; ++a) {
    places[a][0] = empty[0];
    places[a][1] = empty[1];
  }
  // A set with one choice a outside empty bars every choice outside it.
  for (unsigned w = 0; w < WORDS; ++w)
    for (uint64_t bits = used[w]; bits; bits &= bits - 1) {
      const uint64_t* set = sets[64 * w + __builtin_ctzll(bits)];
      const uint64_t outside[2] = {set[0] & ~empty[0], set[1] & ~empty[1]};
      if (__builtin_popcountll(outside[0]) + __builtin_popcountll(outside[1]) != 1) continue;
      const unsigned a =
          outside[0] ? __builtin_ctzll(outside[0]) : 64 + __builtin_ctzll(outside[1]);
      places[a][0] &= set[0];
      places[a][1] &= set[1];
    }
}

const uint64_t* OtherSolutions::within(const uint64_t* empty, unsigned choice,
                                       unsigned other) const {
  if (!holds(empty, choice) || !holds(empty, other)) return nullptr;
  uint64_t both[WORDS];
  for (unsigned w = 0; w < WORDS; ++w) both[w] = holding[choice][w] & holding[other][w];
  return first_within(empty, both);
}

}  // namespace Zifora
