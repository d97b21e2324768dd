// What a generator knows about the other solutions of its full grid. A
// choice is a group of cells emptied together, and choice i is element i of
// a CellSet. For some other solution, a known set holds the choices with
// every cell in which that solution differs from the grid; a candidate
// puzzle that empties all choices of the set has that solution too. Sets
// found before the search are kept for good; those learned during it fill a
// ring, where the latest replaces the oldest.
#ifndef ZIFORA_OTHER_SOLUTIONS_H
#define ZIFORA_OTHER_SOLUTIONS_H

#include <cstdint>

#include "engine/candidates.h"

namespace Zifora {

/// The sets of choices known to let another solution in.
class OtherSolutions {
 public:
  static constexpr unsigned KEPT = 144;     ///< The most sets kept for good.
  static constexpr unsigned LEARNED = 256;  ///< The size of the ring of learned sets.

  OtherSolutions();

  /// Keeps a set for good; ignored once KEPT sets are kept.
  void keep(CellSet choices);
  /// Learns a set; once LEARNED sets are learned, the oldest makes way.
  void learn(CellSet choices);

  /// Returns a known set that lies wholly within empty, or null when there
  /// is none. The set belongs to this object.
  const CellSet* within(CellSet empty) const;
  /// Does the same among the sets that hold choice. That is enough when no
  /// known set lies within empty without choice.
  const CellSet* within(CellSet empty, unsigned choice) const;
  /// Does the same among the sets that hold both choices. That is enough
  /// when no known set lies within empty without one of them.
  const CellSet* within(CellSet empty, unsigned choice, unsigned other) const;
  /// For each choice a < choices outside empty, sets places[a] to the
  /// choices of empty that can make way for a: those for which no known set
  /// lies within empty once a is emptied and that choice is given back. No
  /// known set may lie within empty itself.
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
