// What a generator knows about the other solutions of its full grid: sets of
// choices (a choice being the cells emptied together; choice i is element i
// of a CellSet)
// that hold every cell in which some other solution differs from the grid.
// A candidate puzzle that empties all choices of such a set has that
// solution too. Sets found before the search are kept for good; those
// learned during it fill a ring, the latest replacing the oldest.
#ifndef ZIFORA_OTHER_SOLUTIONS_H
#define ZIFORA_OTHER_SOLUTIONS_H

#include <cstdint>

#include "engine/candidates.h"

namespace Zifora {

class OtherSolutions {
 public:
  static constexpr unsigned KEPT = 144;
  static constexpr unsigned LEARNED = 256;

  OtherSolutions();

  // Keeps a set for good; ignored once KEPT are kept.
  void keep(CellSet choices);
  // Learns a set, the oldest learned one making way once LEARNED are known.
  void learn(CellSet choices);

  // A set that empty holds all of; null when none is known.
  const CellSet* within(CellSet empty) const;
  // The same among the sets that hold the choice: enough when no known set
  // is within empty without it.
  const CellSet* within(CellSet empty, unsigned choice) const;
  // The same among the sets that hold both choices: enough when no known
  // set is within empty without either of them.
  const CellSet* within(CellSet empty, unsigned choice, unsigned other) const;
  // For each choice a < choices outside empty, places[a]: the choices of
  // empty that can make way for it, no known set being within empty with
  // the one emptied and the other not. Empty itself must hold none.
  void places_for(CellSet empty, unsigned choices, CellSet* places) const;

 private:
  static constexpr unsigned SLOTS = KEPT + LEARNED;
  static constexpr unsigned WORDS = (SLOTS + 63) / 64;
  static constexpr unsigned CHOICES = 128;
  void put(unsigned slot, CellSet choices);
  const CellSet* first_within(CellSet empty, const uint64_t* slots) const;

  CellSet sets[SLOTS];
  // The slots in use, and for each choice those whose set holds it.
  uint64_t used[WORDS];
  uint64_t holding[CHOICES][WORDS];
  unsigned kept_count;
  unsigned learned_count;
};

}  // namespace Zifora

#endif
