#include "engine/techniques.h"
#include "engine/techniques/choose.h"

namespace Zifora {

namespace {

constexpr Technique FISH[5] = {Technique::GUESS, Technique::GUESS, Technique::X_WING,
                               Technique::SWORDFISH, Technique::JELLYFISH};

// A fish in n of the digit's m open rows comes with a fish in m - n columns
// that removes the same candidates, and the other way round. The smaller
// fish come first on the ladder (size 1 is a hidden single), so a fish that
// no smaller one has found needs this many open lines of the digit.
constexpr int FISH_NEEDS[5] = {0, 0, 4, 6, 8};

}  // namespace

// With fresh, only the fish with a base line whose places of the digit
// changed are new, and only those are looked at.
bool find_fish(const Candidates& board, int size, Step& step, const Changes& fresh) {
  for (int d = 1; d <= 9; ++d) {
    if (!fresh.digit(d)) continue;
    // Rows as base lines first (with columns as covers), then columns.
    for (int base = 0; base < 2; ++base) {
      Mask items[9];
      int line_of[9], count = 0, open = 0;
      unsigned changed = 0;
      for (int i = 0; i < 9; ++i) {
        Mask places = board.places(base * 9 + i, d);
        open += places != 0;
        if (bits(places) >= 2 && bits(places) <= size) {
          if (fresh.digit_in(d, base * 9 + i)) changed |= 1u << count;
          items[count] = places;
          line_of[count++] = i;
        }
      }
      if (count < size || open < FISH_NEEDS[size] || !changed) continue;
      int chosen[4];
      auto found = [&](Mask covers) {
        Mask lines = 0;
        for (int k = 0; k < size; ++k) lines |= Mask(1u << line_of[chosen[k]]);
        auto cell = [&](int line, int cover) {
          return base == 0 ? line * 9 + cover : cover * 9 + line;
        };
        bool removes = false;
        for (Mask cv = covers; cv; cv &= Mask(cv - 1))
          for (int line = 0; line < 9; ++line)
            if (!(lines >> line & 1) && (board.mask[cell(line, lowest(cv))] >> d & 1))
              removes = true;
        if (!removes) return false;
        step.clear(FISH[size]);
        step.digit = uint8_t(d);
        for (int k = 0; k < size; ++k)
          for (Mask cv = covers; cv; cv &= Mask(cv - 1)) {
            int c = cell(line_of[chosen[k]], lowest(cv));
            if (board.mask[c] >> d & 1) step.add_cell(c);
          }
        for (Mask cv = covers; cv; cv &= Mask(cv - 1))
          for (int line = 0; line < 9; ++line) {
            int c = cell(line, lowest(cv));
            if (!(lines >> line & 1) && (board.mask[c] >> d & 1)) step.add_action(c, d, false);
          }
        return true;
      };
      if (choose(items, count, size, changed, 0, 0, false, chosen, 0, found)) return true;
    }
  }
  return false;
}

}  // namespace Zifora
