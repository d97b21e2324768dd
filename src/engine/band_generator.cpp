#include "engine/band_generator.h"

#include <chrono>

#include "engine/counter.h"
#include "engine/random.h"
#include "engine/rating.h"

namespace Zifora {

namespace {

// Makes a random full grid: the three regions on the diagonal are drawn
// freely, and the counter completes the rest.
void full_grid(Random& random, uint8_t* grid) {
  uint8_t cells[CELLS] = {};
  for (int g = 0; g < 3; ++g) {
    uint8_t digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.shuffle(digits, 9);
    for (int i = 0; i < 9; ++i) cells[UNIT_TABLES.unit_cells[18 + 4 * g][i]] = digits[i];
  }
  count_solutions(cells, 1, grid);
}

// Cells given or emptied together: a cell and its mirror through the centre
// when symmetric, else single cells.
struct Groups {
  uint8_t first[CELLS];
  uint8_t second[CELLS];  // the same as first for a single cell
  int count = 0;

  explicit Groups(bool symmetric) {
    for (int c = 0; c < CELLS; ++c) {
      int mirror = symmetric ? CELLS - 1 - c : c;
      if (mirror < c) continue;
      first[count] = uint8_t(c);
      second[count++] = uint8_t(mirror);
    }
  }
  int size(int g) const { return first[g] == second[g] ? 1 : 2; }
};

bool unique(const uint8_t* cells) { return count_solutions(cells, 2, nullptr) == 1; }

class Search {
 public:
  Search(Band band, unsigned givens, bool symmetric, uint64_t seed)
      : band(band), target(int(givens)), groups(symmetric), random(seed) {}

  // Makes one attempt: a new grid emptied to the target, then a walk of
  // changed givens. Returns true, with the puzzle in out, when one of them
  // rates in the band.
  bool attempt(uint8_t* out) {
    full_grid(random, grid);
    if (!empty_to_target()) return false;
    for (int move = 0; move < WALK; ++move) {
      if (in_band()) {
        for (int c = 0; c < CELLS; ++c) out[c] = cells[c];
        return true;
      }
      if (!change_givens()) return false;
    }
    return false;
  }

 private:
  static constexpr int WALK = 40;

  void set(int g, bool given) {
    cells[groups.first[g]] = given ? grid[groups.first[g]] : 0;
    cells[groups.second[g]] = given ? grid[groups.second[g]] : 0;
  }

  // Empties groups in random order while the solution stays unique; true
  // when the target count of givens is reached.
  bool empty_to_target() {
    for (int c = 0; c < CELLS; ++c) cells[c] = grid[c];
    int order[CELLS];
    for (int g = 0; g < groups.count; ++g) order[g] = g;
    random.shuffle(order, size_t(groups.count));
    int left = CELLS;
    for (int i = 0; i < groups.count && left > target; ++i) {
      int g = order[i];
      if (left - groups.size(g) < target) continue;
      set(g, false);
      if (unique(cells))
        left -= groups.size(g);
      else
        set(g, true);
    }
    return left == target;
  }

  // Swaps a given group for an empty one of the same size, keeping the
  // solution unique; false when a few tries find none.
  bool change_givens() {
    for (int tries = 0; tries < 20; ++tries) {
      int out = int(random.below(unsigned(groups.count)));
      int in = int(random.below(unsigned(groups.count)));
      if (!cells[groups.first[out]] || cells[groups.first[in]] ||
          groups.size(in) != groups.size(out))
        continue;
      set(out, false);
      set(in, true);
      if (unique(cells)) return true;
      set(in, false);
      set(out, true);
    }
    return false;
  }

  bool in_band() {
    // A puzzle that needs more than the band's hardest technique is out of
    // the band; for the top band, reaching its first technique is enough.
    const Technique ceiling = band_ceiling(band == Band::EXTREME ? Band::EXPERT : band);
    Rating rating;
    rate_up_to(cells, grid, ceiling, rating);
    return rating.band == band;
  }

  Band band;
  int target;
  Groups groups;
  Random random;
  uint8_t grid[CELLS];
  uint8_t cells[CELLS];
};

}  // namespace

// At these counts each band is common enough to be found in a few
// milliseconds. Fewer givens make the emptying itself slow, and odd counts
// with symmetry leave it less choice.
unsigned band_givens(Band band, bool) {
  switch (band) {
    case Band::EASY:
      return 34;
    case Band::MEDIUM:
      return 30;
    case Band::HARD:
      return 28;
    case Band::EXPERT:
      return 28;
    default:
      return 26;
  }
}

bool generate_in_band(Band band, unsigned givens, bool symmetric, uint64_t seed,
                      const std::atomic<bool>* abandon, Numbers& out, double seconds,
                      unsigned long attempts) {
  if (!givens) givens = band_givens(band, symmetric);
  if (givens > CELLS) return false;
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Search search(band, givens, symmetric, seed);
  uint8_t cells[CELLS];
  for (unsigned long attempt = 0;; ++attempt) {
    if (attempts && attempt == attempts) return false;
    if (abandon && abandon->load(std::memory_order_relaxed)) return false;
    if (seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() > seconds)
      return false;
    if (search.attempt(cells)) break;
  }
  for (int c = 0; c < CELLS; ++c) out.set(Pos(unsigned(c)), cells[c]);
  return true;
}

}  // namespace Zifora
