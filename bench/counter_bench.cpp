// Times count_solutions (solving with proof of uniqueness) per puzzle on
// every shared collection, on its puzzles of 17 givens, and on
// kaggle_rated_2500's puzzles with their last three givens emptied where
// that leaves several solutions (the search stops at the second). Each
// puzzle's time is the median of its runs. The collection's time in a
// stream (each puzzle once per pass) is the median of as many passes. The
// nodes are the states the search propagated, per puzzle.
// ./counter_bench [DATA_DIR] [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/collections.h"
#include "engine/counter.h"

namespace {

using Clock = std::chrono::steady_clock;

using ZiforaBench::Puzzle;

void report(const char* name, const std::vector<Puzzle>& puzzles, unsigned runs,
            Zifora::Verdict expected = Zifora::Verdict::ONE) {
  if (puzzles.empty()) {
    std::printf("%-22s not found, skipped\n", name);
    return;
  }
  std::vector<double> times;
  std::vector<double> runs_us(runs);
  unsigned unexpected = 0;
  unsigned long nodes = 0;
  for (const Puzzle& puzzle : puzzles) {
    unsigned long puzzle_nodes = 0;
    // Asking for no solution gives the timed call's search (which may guess
    // a digit's two cells).
    Zifora::count_solutions(puzzle.cells, 2, nullptr, nullptr, &puzzle_nodes);
    nodes += puzzle_nodes;
    for (unsigned r = 0; r < runs; ++r) {
      const Clock::time_point start = Clock::now();
      const Zifora::SolutionCount count = Zifora::count_solutions(puzzle.cells);
      runs_us[r] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      unexpected += r == 0 && count.verdict != expected;
    }
    std::nth_element(runs_us.begin(), runs_us.begin() + runs / 2, runs_us.end());
    times.push_back(runs_us[runs / 2]);
  }
  // In a stream: each pass counts every puzzle of the collection once, so
  // that no puzzle's branches are learnt from its own runs.
  std::vector<double> passes_us(runs);
  unsigned long solved = 0;
  for (unsigned r = 0; r < runs; ++r) {
    const Clock::time_point start = Clock::now();
    for (const Puzzle& puzzle : puzzles)
      solved += Zifora::count_solutions(puzzle.cells).verdict == Zifora::Verdict::ONE;
    passes_us[r] = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  std::nth_element(passes_us.begin(), passes_us.begin() + runs / 2, passes_us.end());
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  const size_t n = times.size();
  std::printf("%-22s %6zu %9.1f %9.2f %9.2f %9.2f %9.2f %9.2f%s\n", name, n,
              double(nodes) / double(n), sum / double(n), times[n / 2],
              times[std::max<size_t>((99 * n + 99) / 100, 1) - 1], times.back(),
              passes_us[runs / 2] / double(n),
              unexpected || solved % n ? "  UNEXPECTED VERDICT" : "");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string data = argc > 1 ? argv[1] : ZIFORA_SHARED_DATA;
  const unsigned runs = argc > 2 ? unsigned(std::max(1, std::atoi(argv[2]))) : 5;
  const std::vector<ZiforaBench::Collection> sets = ZiforaBench::collections(data);
  const std::vector<Puzzle>&top = sets[0].puzzles, &hardest = sets[1].puzzles,
        &rated = sets[2].puzzles, &seventeen = sets[3].puzzles, &several = sets[4].puzzles;
  std::printf(
      "count_solutions, median of %u runs a puzzle (microseconds); stream: the collection's\n"
      "mean when each puzzle is counted once a pass, median of %u passes\n",
      runs, runs);
  std::printf("%-22s %6s %9s %9s %9s %9s %9s %9s\n", "collection", "count", "nodes", "mean",
              "median", "p99", "worst", "stream");
  report("top1465", top, runs);
  report("hardest_1106", hardest, runs);
  report("kaggle_rated_2500", rated, runs);
  report("17 givens (top1465)", seventeen, runs);
  report("several solutions", several, runs, Zifora::Verdict::MANY);
}
