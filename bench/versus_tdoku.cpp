// Times count_solutions (the solve call, a limit of two) against tdoku's
// TdokuSolverDpllTriadSimd (a limit of two) in one process over the same
// puzzles. In each round every engine counts the whole collection once, the
// engines in turn (a different engine goes first in each round). The
// figures are the medians of the rounds, and the ratios the medians of each
// round's ratio. Built with a baseline counter (another version's source in
// the namespace ZiforaBaseline), it times that one too. The collections are
// the shared ones, their puzzles of 17 givens, and kaggle_rated_2500's
// puzzles with their last three givens emptied where that leaves several
// solutions.
//   ./versus_tdoku [ROUNDS] [DATA_DIR]
//   ./versus_tdoku --once ENGINE COLLECTION [DATA_DIR]
// --once counts one collection (top1465, hardest_1106, kaggle_rated_2500,
// 17, several) once with one engine (zifora, tdoku, baseline), for use with
// valgrind --tool=callgrind --toggle-collect='*pass_*'.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <tdoku_solver.h>
#include "bench/collections.h"
#include "engine/counter.h"

#if defined(ZIFORA_VERSUS_BASELINE)
namespace ZiforaBaseline {
enum class Verdict { NONE, ONE, MANY };
struct SolutionCount {
  Verdict verdict;
  uint8_t solution[81];
};
SolutionCount count_solutions(const uint8_t* cells);
unsigned long count_solutions(const uint8_t* cells, unsigned long limit, uint8_t* first,
                              uint8_t* last, unsigned long* nodes);
}  // namespace ZiforaBaseline
#endif

namespace {

using Clock = std::chrono::steady_clock;

using ZiforaBench::Collection;
using ZiforaBench::Puzzle;

std::vector<Collection> collections(const std::string& data) {
  std::vector<Collection> all = ZiforaBench::collections(data);
  all[3].name = "17";
  all[4].name = "several";
  return all;
}

// Each pass counts every puzzle of a collection once; the sum of the
// verdicts keeps the compiler from dropping the calls.
__attribute__((noinline)) unsigned long pass_zifora(const std::vector<Puzzle>& puzzles) {
  unsigned long sum = 0;
  for (const Puzzle& p : puzzles) sum += unsigned(Zifora::count_solutions(p.cells).verdict);
  return sum;
}

#if defined(ZIFORA_VERSUS_BASELINE)
__attribute__((noinline)) unsigned long pass_baseline(const std::vector<Puzzle>& puzzles) {
  unsigned long sum = 0;
  for (const Puzzle& p : puzzles) sum += unsigned(ZiforaBaseline::count_solutions(p.cells).verdict);
  return sum;
}
#endif

__attribute__((noinline)) unsigned long pass_tdoku(const std::vector<Puzzle>& puzzles) {
  unsigned long sum = 0;
  char solution[82];
  for (const Puzzle& p : puzzles) {
    size_t guesses = 0;
    sum += TdokuSolverDpllTriadSimd(p.text, 2, 0, solution, &guesses);
  }
  return sum;
}

struct Engine {
  const char* name;
  unsigned long (*pass)(const std::vector<Puzzle>&);
};

const Engine ENGINES[] = {
    {"zifora", pass_zifora},
    {"tdoku", pass_tdoku},
#if defined(ZIFORA_VERSUS_BASELINE)
    {"baseline", pass_baseline},
#endif
};
constexpr size_t ENGINE_COUNT = sizeof ENGINES / sizeof *ENGINES;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Whether every engine gives the same counts; also the mean nodes and
// guesses per puzzle.
bool check(const Collection& c, double& nodes, double& guesses, double& base_nodes) {
  unsigned long n = 0, g = 0, b = 0;
  bool same = true;
  char solution[82];
  for (const Puzzle& p : c.puzzles) {
    unsigned long z = 0;
    const unsigned long found = Zifora::count_solutions(p.cells, 2, nullptr, nullptr, &z);
    n += z;
    size_t guessed = 0;
    same &= TdokuSolverDpllTriadSimd(p.text, 2, 0, solution, &guessed) == found;
    g += guessed;
#if defined(ZIFORA_VERSUS_BASELINE)
    unsigned long bz = 0;
    same &= ZiforaBaseline::count_solutions(p.cells, 2, nullptr, nullptr, &bz) == found;
    b += bz;
#endif
  }
  const double size = double(c.puzzles.size());
  nodes = double(n) / size;
  guesses = double(g) / size;
  base_nodes = double(b) / size;
  return same;
}

void measure(const Collection& c, unsigned rounds) {
  if (c.puzzles.empty()) {
    std::printf("%-18s not found, skipped\n", c.name);
    return;
  }
  double nodes, guesses, base_nodes;
  const bool same = check(c, nodes, guesses, base_nodes);
  std::vector<double> us[ENGINE_COUNT];
  std::vector<double> ratio[ENGINE_COUNT];  // engine ÷ tdoku
  std::vector<double> versus_base;          // zifora ÷ baseline
  unsigned long sink = 0;
  for (unsigned r = 0; r < rounds; ++r) {
    double t[ENGINE_COUNT];
    for (size_t k = 0; k < ENGINE_COUNT; ++k) {
      const size_t e = (k + r) % ENGINE_COUNT;
      const Clock::time_point start = Clock::now();
      sink += ENGINES[e].pass(c.puzzles);
      t[e] = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
             double(c.puzzles.size());
    }
    for (size_t e = 0; e < ENGINE_COUNT; ++e) {
      us[e].push_back(t[e]);
      ratio[e].push_back(t[e] / t[1]);
    }
    if (ENGINE_COUNT > 2) versus_base.push_back(t[0] / t[2]);
  }
  std::printf("%-18s %6zu %8.1f %8.1f %8.2f %8.2f %7.3f", c.name, c.puzzles.size(), nodes, guesses,
              median(us[0]), median(us[1]), median(ratio[0]));
  if (ENGINE_COUNT > 2)
    std::printf(" %8.1f %8.2f %7.3f %7.3f", base_nodes, median(us[2]), median(ratio[2]),
                median(versus_base));
  std::printf("%s\n", same ? "" : "  COUNTS DIFFER");
  if (sink == 1) std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && !std::strcmp(argv[1], "--once")) {
    const std::string data = argc > 4 ? argv[4] : ZIFORA_SHARED_DATA;
    for (const Collection& c : collections(data)) {
      if (std::strcmp(c.name, argv[3])) continue;
      for (const Engine& e : ENGINES)
        if (!std::strcmp(e.name, argv[2])) {
          std::printf("%s %s: %lu\n", e.name, c.name, e.pass(c.puzzles));
          return 0;
        }
    }
    std::fprintf(stderr, "no such engine or collection\n");
    return 1;
  }
  const unsigned rounds = argc > 1 ? unsigned(std::max(1, std::atoi(argv[1]))) : 7;
  const std::string data = argc > 2 ? argv[2] : ZIFORA_SHARED_DATA;
  std::printf(
      "Microseconds a puzzle, each collection counted whole by each engine in turn, "
      "median of %u rounds (tdoku " ZIFORA_TDOKU_FLAVOUR
      ");\nZ/T: zifora's time / tdoku's, the median of the rounds' ratios\n",
      rounds);
  std::printf("%-18s %6s %8s %8s %8s %8s %7s", "collection", "count", "z nodes", "t guess",
              "zifora", "tdoku", "Z/T");
  if (ENGINE_COUNT > 2) std::printf(" %8s %8s %7s %7s", "b nodes", "baseline", "B/T", "Z/B");
  std::printf("\n");
  for (const Collection& c : collections(data)) measure(c, rounds);
}
