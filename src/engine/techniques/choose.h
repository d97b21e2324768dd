// Choosing n of a unit's items (cells or digits, each a mask of 9 bits)
// whose masks cover exactly n bits between them: naked and hidden subsets
// and fish.
#ifndef ZIFORA_CHOOSE_H
#define ZIFORA_CHOOSE_H

#include "engine/candidates.h"

namespace Zifora {

// Items as masks; fresh: bit i for an item that changed since the last
// look, at least one of which must be chosen. chosen receives the indexes;
// found is called for each choice with the union until it returns true.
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
