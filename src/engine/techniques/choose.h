// Choosing n of a unit's items (cells or digits, each a mask of 9 bits)
// whose masks cover exactly n bits between them, for naked and hidden
// subsets and for fish.
#ifndef ZIFORA_CHOOSE_H
#define ZIFORA_CHOOSE_H

#include "engine/candidates.h"

namespace Zifora {

/// Chooses size of the count items, each a mask, whose masks cover exactly
/// size bits together, and calls found with their union for each choice
/// until it returns true; returns whether it did. Bit i of fresh marks an
/// item that changed since the last look, and each choice holds at least
/// one of them. chosen receives the indexes of the items chosen. start,
/// together, have_fresh and depth carry the recursion: the first call passes
/// 0, 0, false and 0.
template <typename Found>
bool choose(const Mask* items, int count, int size, unsigned fresh, int start, Mask together,
            bool have_fresh, int* chosen, int depth, Found&& found) {
  if (depth == size) return have_fresh && bits(together) == size && found(together);
  if (!have_fresh && !(fresh >> start)) return false;
  for (int i = start; i <= count - (size - depth); ++i) {
    Mask next = together | items[i];
    if (bits(next) > size) continue;
    chosen[depth] = i;
    if (choose(items, count, size, fresh, i + 1, next, have_fresh || (fresh >> i & 1), chosen,
               depth + 1, found))
      return true;
  }
  return false;
}

}  // namespace Zifora

#endif
