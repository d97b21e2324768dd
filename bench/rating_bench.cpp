// Times the rating on the shared collections, checks every path and prints
// how the rating agrees with the rated collection's own ratings.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/band_generator.h"
#include "engine/rating.h"
#include "tests/support/collections.h"

namespace {

using Clock = std::chrono::steady_clock;
using ZiforaTest::Rated;

// Receives the steps of a rating and compares their actions with the solved board. One wrong
// action clears valid, and nothing sets it again.
struct Checker : Zifora::StepSink {
  // Borrowed, not owned: set it before rating starts, and keep the array alive until rating ends.
  const uint8_t* solution = nullptr;
  bool valid = true;
  void step(const Zifora::Step& s) override {
    for (int i = 0; i < s.action_count; ++i) {
      const auto& a = s.actions[i];
      // A placement must equal the solution's digit and a removal must differ from it. Where the
      // solution has 7, placing 7 or removing 3 passes; placing 3 or removing 7 fails.
      if (a.place != (solution[a.cell] == a.digit)) valid = false;
    }
  }
};

// Both vectors follow the order of the entries, one element per puzzle, which lets main pair
// ratings[i] with rated[i].
struct Result {
  std::vector<Zifora::Rating> ratings;
  std::vector<double> ms;
  unsigned invalid = 0;
};

// Rates every puzzle twice: first timed without a sink, so that checking costs nothing in the
// figures, then untimed with the checker.
Result run(const std::vector<Rated>& entries) {
  Result r;
  for (const auto& e : entries) {
    ZiforaTest::Grid g = ZiforaTest::grid(e.puzzle);
    uint8_t* cells = g.cells;
    auto start = Clock::now();
    Zifora::Rating rating = Zifora::rate(cells);
    r.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    Checker checker;
    // The solution comes from the first rating, which is why the checked pass has to be second.
    checker.solution = rating.solution;
    Zifora::rate(cells, &checker);
    // A puzzle adds at most one here, whether its path is wrong, its verdict is not ONE, or both.
    // Its rating is kept either way, so the indexes stay aligned.
    if (!checker.valid || rating.verdict != Zifora::Verdict::ONE) ++r.invalid;
    r.ratings.push_back(rating);
  }
  return r;
}

void summary(const char* name, const Result& r) {
  // Sorts a copy, since r is const and its times stand in puzzle order.
  std::vector<double> t = r.ms;
  std::sort(t.begin(), t.end());
  double sum = 0;
  for (double x : t) sum += x;
  unsigned bands[Zifora::BANDS] = {};
  for (const auto& x : r.ratings) ++bands[int(x.band)];
  std::printf("%-14s %5zu  mean %.3f ms  median %.3f ms  worst %.3f ms  invalid paths %u  bands",
              name, t.size(), sum / double(t.size()), t[t.size() / 2], t.back(), r.invalid);
  for (int b = 0; b < Zifora::BANDS; ++b)
    std::printf(" %s %u", Zifora::band_name(Zifora::Band(b)), bands[b]);
  std::printf("\n  hardest:");
  unsigned hardest[Zifora::TECHNIQUES] = {};
  // Counts puzzles by the hardest technique they needed; techniques that no puzzle has as its
  // hardest are left out of the print, while bands are printed even at zero.
  for (const auto& x : r.ratings) ++hardest[int(x.hardest)];
  for (int t = 0; t < Zifora::TECHNIQUES; ++t)
    if (hardest[t])
      std::printf(" %s(%.1f) %u", Zifora::technique_name(Zifora::Technique(t)),
                  Zifora::technique_score(Zifora::Technique(t)), hardest[t]);
  std::printf("\n");
}

}  // namespace

// Times generation by band, at the count of givens each band picks, and
// checks the band of each puzzle.
void generation(int runs, bool symmetric) {
  for (int b = 0; b < Zifora::BANDS; ++b) {
    Zifora::Band band = Zifora::Band(b);
    std::vector<double> t;
    unsigned wrong = 0, failed = 0;
    for (int i = 0; i < runs; ++i) {
      Zifora::Numbers out;
      auto start = Clock::now();
      // Seeds run from 1 to runs for each band and symmetry, so a repeated bench asks for the same
      // puzzles.
      bool ok = Zifora::generate_in_band(band, 0, symmetric, uint64_t(i + 1), nullptr, out, 10);
      // Failed attempts are timed too, so t holds one time per run and sum / runs below is the
      // true mean.
      t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (!ok) {
        ++failed;
        continue;
      }
      uint8_t cells[81];
      for (unsigned c = 0; c < 81; ++c) cells[c] = uint8_t(out.get(c));
      // Rates the finished puzzle afresh, outside the timed part, instead of relying on the
      // generator's own result.
      if (Zifora::rate(cells).band != band) ++wrong;
    }
    std::sort(t.begin(), t.end());
    double sum = 0;
    for (double x : t) sum += x;
    // The p99 index is the rank rounded up, less one: 200 runs give rank 198, index 197.
    std::printf(
        "generate %-8s %-13s givens %2u  %d runs  mean %.2f ms  median %.2f ms  p99 %.2f ms  worst "
        "%.2f ms  out of band %u  failed %u\n",
        Zifora::band_name(band), symmetric ? "symmetric" : "not symmetric",
        Zifora::band_givens(band, symmetric), runs, sum / runs, t[t.size() / 2],
        t[(99 * t.size() + 99) / 100 - 1], t.back(), wrong, failed);
  }
}

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ZIFORA_SHARED_DATA;
  int runs = argc > 2 ? std::atoi(argv[2]) : 200;
  generation(runs, true);
  generation(runs, false);
  auto rated = ZiforaTest::read_rated(dir + "/kaggle_rated_2500.csv");
  if (!rated.empty()) {
    Result r = run(rated);
    summary("kaggle_rated", r);
    std::vector<double> ours, theirs;
    unsigned zero_not_easy = 0, easy_not_zero = 0;
    double level_sum[5] = {}, level_n[5] = {};
    std::vector<double> levels;
    for (const auto& e : rated) levels.push_back(e.rating);
    // A rating's first position in this sorted copy, divided by 500, is its level: position 1499
    // gives level 2 and 1500 gives level 3. Equal ratings share one position and so one level,
    // even across a boundary.
    std::vector<double> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < rated.size(); ++i) {
      ours.push_back(r.ratings[i].score);
      theirs.push_back(rated[i].rating);
      bool easy = r.ratings[i].band == Zifora::Band::EASY;
      // These two counters show both ways in which a rating of 0 and the EASY band can disagree.
      if (rated[i].rating == 0 && !easy) ++zero_not_easy;
      if (rated[i].rating != 0 && easy) ++easy_not_zero;
      // The five levels: 500 puzzles each in rating order.
      size_t level =
          size_t(std::lower_bound(sorted.begin(), sorted.end(), rated[i].rating) - sorted.begin()) /
          500;
      level_sum[level] += r.ratings[i].score;
      // Ties can make the levels uneven, so the mean divides by the counted size, not by 500.
      level_n[level] += 1;
    }
    std::printf("spearman %.3f  rated 0.0 not easy %u  easy not rated 0.0 %u  level means",
                ZiforaTest::spearman(ours, theirs), zero_not_easy, easy_not_zero);
    for (int l = 0; l < 5; ++l) std::printf(" %.2f", level_sum[l] / level_n[l]);
    std::printf("\n");
  }
  // Only puzzles are read for these two, with no ratings to compare, so they get the summary
  // alone.
  for (const char* name : {"top1465", "hardest_1106"}) {
    auto entries = ZiforaTest::read_puzzles(dir, name);
    if (!entries.empty()) summary(name, run(entries));
  }
}
