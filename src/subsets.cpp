/*
 * Finds naked and hidden pairs, triples and quads, unit by unit, and stops at the first that
 * removes a candidate. Both searches hand masks to choose: the naked one a cell's digits, the
 * hidden one a digit's positions in the unit. The callback rejects choices that change nothing, so
 * step is written only on success.
 */
#include "techniques.h"

namespace Zifora {

namespace {

// Chooses size of the items (masks over 9 bits) whose union has exactly
// size bits; chosen receives the indexes. Calls found for each such choice
// until it returns true.
template <typename Found>
bool choose(const Mask* items, int count, int size, int start, Mask together, int* chosen,
            int depth, Found&& found) {
  // A union smaller than size, such as two cells left with the same single digit, is not reported.
  if (depth == size) return bits(together) == size && found(together);
  // Leaves enough items for the remaining depth: with 5 items, size 3 and depth 1, i stops at 3.
  for (int i = start; i <= count - (size - depth); ++i) {
    Mask next = together | items[i];
    // A union never shrinks, so a branch that is already too wide can be dropped.
    if (bits(next) > size) continue;
    chosen[depth] = i;
    if (choose(items, count, size, i + 1, next, chosen, depth + 1, found)) return true;
  }
  return false;
}

// Indexed by size; entries 0 and 1 are fillers. Sizes run from 2 to 4, which is also what chosen
// can hold.
constexpr Technique NAKED[5] = {Technique::guess, Technique::guess, Technique::naked_pair,
                                Technique::naked_triple, Technique::naked_quad};
constexpr Technique HIDDEN[5] = {Technique::guess, Technique::guess, Technique::hidden_pair,
                                 Technique::hidden_triple, Technique::hidden_quad};

}  // namespace

bool find_naked_subset(const Candidates& board, int size, Step& step) {
  for (int u = 0; u < UNITS; ++u) {
    const auto& cells = UNIT_TABLES.unit_cells[u];
    Mask items[9];
    int where[9], count = 0, empty = 0;
    for (int i = 0; i < 9; ++i) {
      Mask m = board.mask[cells[i]];
      if (!m) continue;
      ++empty;
      if (bits(m) <= size) {
        items[count] = m;
        where[count++] = cells[i];
      }
    }
    // empty counts the cells that still have candidates; if the subset would take them all, no
    // other cell is left to lose one.
    if (count < size || empty <= size) continue;
    int chosen[4];
    // Cells with {2,5} and {2,5} give digits {2,5}, so a third cell with {2,5,7} loses 2 and 5.
    auto found = [&](Mask digits) {
      bool removes = false;
      for (int c : cells) {
        bool member = false;
        for (int k = 0; k < size; ++k) member |= where[chosen[k]] == c;
        if (!member && (board.mask[c] & digits)) removes = true;
      }
      if (!removes) return false;
      step.clear(NAKED[size]);
      step.unit = int8_t(u);
      for (int k = 0; k < size; ++k) step.add_cell(where[chosen[k]]);
      for (int c : cells) {
        bool member = false;
        for (int k = 0; k < size; ++k) member |= where[chosen[k]] == c;
        if (member) continue;
        // m & (m - 1) drops the lowest bit, giving one action per candidate.
        for (Mask m = board.mask[c] & digits; m; m &= Mask(m - 1)) step.add_action(c, lowest(m), false);
      }
      return true;
    };
    if (choose(items, count, size, 0, 0, chosen, 0, found)) return true;
  }
  return false;
}

bool find_hidden_subset(const Candidates& board, int size, Step& step) {
  for (int u = 0; u < UNITS; ++u) {
    const auto& cells = UNIT_TABLES.unit_cells[u];
    Mask items[9];
    int digit_of[9], count = 0, open = 0;
    for (int d = 1; d <= 9; ++d) {
      Mask places = board.places(u, d);
      if (!places) continue;
      ++open;
      if (bits(places) <= size) {
        items[count] = places;
        digit_of[count++] = d;
      }
    }
    // With no more open digits than size, the chosen cells can hold no others to remove.
    if (count < size || open <= size) continue;
    int chosen[4];
    // positions has bits 0..8 that index cells, unlike digit masks. If 2 and 5 fit only at
    // positions 0 and 4, a cell there with {2,5,7} loses 7.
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
        for (Mask m = board.mask[c] & ~digits; m; m &= Mask(m - 1)) step.add_action(c, lowest(m), false);
      }
      return true;
    };
    if (choose(items, count, size, 0, 0, chosen, 0, found)) return true;
  }
  return false;
}

}  // namespace Zifora
