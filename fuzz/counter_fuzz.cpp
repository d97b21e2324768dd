// The solution counter takes any grid of numbers 0..9 and agrees with an
// exact-cover search; a solution it gives keeps the givens and the rules.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/counter.h"
#include "tests/unit/exact_cover.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t cells[81] = {};
  std::string text(81, '0');
  // Two bytes per given: its cell (byte % 81) and its number (byte % 10).
  for (size_t i = 0; i + 1 < size && i < 80; i += 2) {
    const unsigned p = data[i] % 81, v = data[i + 1] % 10;
    cells[p] = uint8_t(v);
    text[p] = char('0' + v);
  }
  uint8_t first[81] = {}, last[81] = {};
  const unsigned long found = Zifora::count_solutions(cells, 2, first, last);
  std::string expected_first;
  if (found != Reference::count_by_exact_cover(text, 2, expected_first)) std::abort();
  if (found == 1)
    for (int p = 0; p < 81; ++p)
      if (char('0' + first[p]) != expected_first[size_t(p)]) std::abort();
  const Zifora::SolutionCount count = Zifora::count_solutions(cells);
  if (int(count.verdict) != int(found)) std::abort();
  for (const uint8_t* solution : {first, last}) {
    if (!found) break;
    unsigned seen[27] = {};
    for (int p = 0; p < 81; ++p) {
      if (solution[p] < 1 || solution[p] > 9) std::abort();
      if (cells[p] && cells[p] != solution[p]) std::abort();
      for (int unit : {p / 9, 9 + p % 9, 18 + p / 27 * 3 + p % 9 / 3})
        seen[unit] |= 1u << solution[p];
    }
    for (unsigned s : seen)
      if (s != 0x3FE) std::abort();
  }
  return 0;
}
