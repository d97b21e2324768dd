#include "engine/techniques.h"
#include "engine/techniques/choose.h"

namespace Zifora {

namespace {

constexpr Technique NAKED[5] = {Technique::GUESS, Technique::GUESS, Technique::NAKED_PAIR,
                                Technique::NAKED_TRIPLE, Technique::NAKED_QUAD};
constexpr Technique HIDDEN[5] = {Technique::GUESS, Technique::GUESS, Technique::HIDDEN_PAIR,
                                 Technique::HIDDEN_TRIPLE, Technique::HIDDEN_QUAD};

// A subset of n of a unit's k empty cells comes with a subset of the other
// k - n cells (naked with hidden, hidden with naked) that removes the same
// candidates. The smaller subsets come first on the ladder, so a subset
// that no smaller one has found needs this many empty cells in its unit.
constexpr int NAKED_NEEDS[5] = {0, 0, 4, 6, 8};
constexpr int HIDDEN_NEEDS[5] = {0, 0, 5, 7, 9};

}  // namespace

// With fresh, only the naked subsets with a cell whose candidates changed
// are new, and only those are looked at.
bool find_naked_subset(const Candidates& board, int size, Step& step, const Changes& fresh) {
  for (int u = 0; u < UNITS; ++u) {
    if (!fresh.unit(u)) continue;
    const auto& cells = UNIT_TABLES.unit_cells[u];
    int empty = 0;
    for (int c : cells) empty += board.mask[c] != 0;
    if (empty < NAKED_NEEDS[size]) continue;
    Mask items[9];
    int where[9], count = 0;
    unsigned changed = 0;
    for (int i = 0; i < 9; ++i) {
      Mask m = board.mask[cells[i]];
      if (m && bits(m) <= size) {
        if (fresh.cell(cells[i])) changed |= 1u << count;
        items[count] = m;
        where[count++] = cells[i];
      }
    }
    if (count < size || !changed) continue;
    int chosen[4];
    auto member = [&](int c) {
      for (int k = 0; k < size; ++k)
        if (where[chosen[k]] == c) return true;
      return false;
    };
    auto found = [&](Mask digits) {
      bool removes = false;
      for (int c : cells) removes |= !member(c) && (board.mask[c] & digits);
      if (!removes) return false;
      step.clear(NAKED[size]);
      step.unit = int8_t(u);
      for (int k = 0; k < size; ++k) step.add_cell(where[chosen[k]]);
      for (int c : cells) {
        if (member(c)) continue;
        for (Mask m = board.mask[c] & digits; m; m &= Mask(m - 1))
          step.add_action(c, lowest(m), false);
      }
      return true;
    };
    if (choose(items, count, size, changed, 0, 0, false, chosen, 0, found)) return true;
  }
  return false;
}

// With fresh, only the hidden subsets with a digit whose places in the unit
// changed are new, and only those are looked at.
bool find_hidden_subset(const Candidates& board, int size, Step& step, const Changes& fresh) {
  for (int u = 0; u < UNITS; ++u) {
    if (!fresh.unit(u)) continue;
    const auto& cells = UNIT_TABLES.unit_cells[u];
    // The places of each digit in the unit; a unit has as many open digits
    // as empty cells.
    Mask places_of[10] = {};
    int open = 0;
    for (int i = 0; i < 9; ++i) {
      Mask m = board.mask[cells[i]];
      open += m != 0;
      for (; m; m &= Mask(m - 1)) places_of[lowest(m)] |= Mask(1u << i);
    }
    if (open < HIDDEN_NEEDS[size]) continue;
    Mask items[9];
    int digit_of[9], count = 0;
    unsigned changed = 0;
    for (int d = 1; d <= 9; ++d) {
      Mask places = places_of[d];
      if (places && bits(places) <= size) {
        if (fresh.digit_in(d, u)) changed |= 1u << count;
        items[count] = places;
        digit_of[count++] = d;
      }
    }
    if (count < size || !changed) continue;
    int chosen[4];
    auto found = [&](Mask positions) {
      Mask digits = 0;
      for (int k = 0; k < size; ++k) digits |= Mask(1u << digit_of[chosen[k]]);
      bool removes = false;
      for (Mask p = positions; p; p &= Mask(p - 1))
        if (board.mask[cells[lowest(p)]] & ~digits) removes = true;
      if (!removes) return false;
      step.clear(HIDDEN[size]);
      step.unit = int8_t(u);
      for (Mask p = positions; p; p &= Mask(p - 1)) {
        int c = cells[lowest(p)];
        step.add_cell(c);
        for (Mask m = board.mask[c] & ~digits; m; m &= Mask(m - 1))
          step.add_action(c, lowest(m), false);
      }
      return true;
    };
    if (choose(items, count, size, changed, 0, 0, false, chosen, 0, found)) return true;
  }
  return false;
}

}  // namespace Zifora
