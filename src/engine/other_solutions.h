// What a generator knows about the other solutions of its full grid: sets of
// choices (bit i of word i / 64, a choice being the cells emptied together)
// that hold every cell in which some other solution differs from the grid.
// A candidate puzzle that empties all choices of such a set has that
// solution too. Sets found before the search are kept for good; those
// learned during it fill a ring, the latest replacing the oldest.
#ifndef ZIFORA_OTHER_SOLUTIONS_H
#define ZIFORA_OTHER_SOLUTIONS_H

#include <cstdint>

namespace Zifora {

class OtherSolutions {
 public:
  static constexpr unsigned KEPT = 144;
  static constexpr unsigned LEARNED = 256;

  OtherSolutions();

  // Keeps a set for good; ignored once KEPT are kept.
  void keep(const uint64_t* choices);
  // Learns a set; returns its copy, valid until the next one is learned.
  const uint64_t* learn(const uint64_t* choices);

  // A set that empty holds all of; null when none is known.
  const uint64_t* within(const uint64_t* empty) const;
  // The same among the sets that hold the choice: enough when no known set
  // is within empty without it.
  const uint64_t* within(const uint64_t* empty, unsigned choice) const;
  // The same among the sets that hold both choices: enough when no known
  // set is within empty without either of them.
  const uint64_t* within(const uint64_t* empty, unsigned choice, unsigned other) const;
  // For each choice a outside empty, places[a]: the choices of empty that
  // can make way for it, no known set being within empty with the one
  // emptied and the other not. Empty itself must hold none.
  void places_for(const uint64_t* empty, unsigned choices, uint64_t (*places)[2]) const;

 private:
  static constexpr unsigned SLOTS = KEPT + LEARNED;
  static constexpr unsigned WORDS = (SLOTS + 63) / 64;
  static constexpr unsigned CHOICES = 128;
  void put(unsigned slot, const uint64_t* choices);
  const uint64_t* first_within(const uint64_t* empty, const uint64_t* slots) const;

  uint64_t sets[SLOTS][2];
  // The slots in use, and for each choice those whose set holds it.
  uint64_t used[WORDS];
  uint64_t holding[CHOICES][WORDS];
  unsigned kept_count;
  unsigned learned_count;
};

}  // namespace Zifora

#endif
