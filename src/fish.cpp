/*
 * Searches for fish: size base lines whose places of a digit lie in exactly size cover lines, so
 * the digit can go from the covers' other cells. For each digit, find_fish collects usable lines
 * as masks, choose_lines tries combinations, and the callback rejects those that remove nothing or
 * else writes the step.
 */
#include "techniques.h"

namespace Zifora {

namespace {

// Depth-first choice of size items in ascending order, so no combination comes twice. When found
// returns false the search goes on with the next one.
template <typename Found>
bool choose_lines(const Mask* items, int count, int size, int start, Mask together, int* chosen,
                  int depth, Found&& found) {
  if (depth == size) return bits(together) == size && found(together);
  for (int i = start; i <= count - (size - depth); ++i) {
    Mask next = together | items[i];
    // A union only grows, so one that is already too wide cannot recover.
    if (bits(next) > size) continue;
    chosen[depth] = i;
    if (choose_lines(items, count, size, i + 1, next, chosen, depth + 1, found)) return true;
  }
  return false;
}

// Indexed by size; entries 0 and 1 only fill the places below the smallest fish.
constexpr Technique FISH[5] = {Technique::guess, Technique::guess, Technique::x_wing,
                               Technique::swordfish, Technique::jellyfish};

}  // namespace

bool find_fish(const Candidates& board, int size, Step& step) {
  for (int d = 1; d <= 9; ++d) {
    // Rows as base lines (covers are columns), then columns.
    for (int base = 0; base < 2; ++base) {
      Mask items[9];
      int line_of[9], count = 0;
      for (int i = 0; i < 9; ++i) {
        Mask places = board.places(base * 9 + i, d);
        if (bits(places) >= 2 && bits(places) <= size) {
          items[count] = places;
          // Skipped lines make item indexes differ from line numbers, and line_of maps them back.
          line_of[count++] = i;
        }
      }
      if (count < size) continue;
      int chosen[4];
      auto found = [&](Mask covers) {
        Mask lines = 0;
        for (int k = 0; k < size; ++k) lines |= Mask(1u << line_of[chosen[k]]);
        auto cell = [&](int line, int cover) { return base == 0 ? line * 9 + cover : cover * 9 + line; };
        bool removes = false;
        for (Mask cv = covers; cv; cv &= Mask(cv - 1))
          for (int line = 0; line < 9; ++line)
            if (!(lines >> line & 1) && (board.mask[cell(line, lowest(cv))] >> d & 1)) removes = true;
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
      if (choose_lines(items, count, size, 0, 0, chosen, 0, found)) return true;
    }
  }
  return false;
}

}  // namespace Zifora
