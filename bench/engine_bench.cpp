// Times generation and solving, one thread, and counts heap allocations
// during generation. Prints one line per figure.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "engine/generator.h"
#include "engine/solver.h"

namespace {
// Raised by the replaced operator new below. generation() reads it before and after a run and
// takes the difference. It is atomic because operator new may be called from any thread.
std::atomic<unsigned long> heap_allocations{0};
}

// Replacing the global operator catches allocations made inside the engine and the standard
// containers too, not just those written here.
void* operator new(std::size_t size) {
  ++heap_allocations;
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
  double mean, median, p99, worst;
};

// Takes its own copy, so sorting leaves the caller's order alone.
Figures figures(std::vector<double> t) {
  std::sort(t.begin(), t.end());
  double sum = 0;
  for (double x : t) sum += x;
  size_t n = t.size();
  // The p99 is the value at rank 99n/100 rounded up: 1000 times give rank 990, index 989, and 50
  // times give rank 50, the worst.
  return {sum / double(n), n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2,
          t[std::max<size_t>((99 * n + 99) / 100, 1) - 1], t.back()};
}

void generation(unsigned runs) {
  std::printf("Puzzle::generate, %u runs each (ms)\n", runs);
  std::printf("%-8s %-10s %8s %8s %8s %8s %8s\n", "givens", "symmetric", "mean", "median", "p99",
              "worst", "allocs");
  for (unsigned givens : {26u, 30u, 36u, 50u, 81u})
    for (bool symmetric : {true, false}) {
      // A fixed seed for each configuration (26 givens give 53 symmetric, 52 not) makes the
      // figures repeatable, while the runs share one generator and so go on along its sequence.
      Zifora::Random random(givens * 2 + symmetric);
      Zifora::Puzzle puzzle(nullptr);
      std::vector<double> times;
      // Without this, push_back could grow the vector before the counter is read again, and the
      // bench's own allocation would be charged to the generator.
      times.reserve(runs);
      unsigned long allocations = 0;
      for (unsigned i = 0; i < runs; ++i) {
        unsigned long before = heap_allocations;
        Clock::time_point start = Clock::now();
        puzzle.generate(givens, symmetric, random);
        times.push_back(ms_since(start));
        allocations += heap_allocations - before;
      }
      Figures f = figures(times);
      std::printf("%-8u %-10s %8.3f %8.3f %8.3f %8.3f %8lu\n", givens, symmetric ? "yes" : "no",
                  f.mean, f.median, f.p99, f.worst, allocations);
    }
}

void solving(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::printf("%s: not found, skipped\n", path.c_str());
    return;
  }
  // Lines are read up front, and ones too short for a board are dropped.
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.size() >= Zifora::SDIM) lines.push_back(line);
  std::vector<double> times;
  unsigned long iterations = 0;
  unsigned bad = 0;
  for (const std::string& line : lines) {
    Zifora::Puzzle puzzle(line.c_str());
    Clock::time_point start = Clock::now();
    Zifora::Solver solver(puzzle, nullptr, 0);
    solver.find_next_solution();
    bool first = solver.solution_is_valid();
    // Looks for another solution; finding none shows that the first is the only one.
    solver.find_next_solution();
    times.push_back(ms_since(start));
    // Counts a puzzle with no solution as well as one with a second.
    bad += !first || solver.solution_is_valid();
    iterations += solver.iteration_count();
  }
  Figures f = figures(times);
  std::printf(
      "Solver first + second search, %s: %zu puzzles, mean %.3f ms, median %.3f ms, "
      "p99 %.3f ms, worst %.3f ms, %.0f tests a puzzle%s\n",
      path.c_str(), times.size(), f.mean, f.median, f.p99, f.worst,
      double(iterations) / double(times.size()), bad ? ", NOT UNIQUE" : "");
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = argc > 1 ? argv[1] : ZIFORA_SHARED_DATA;
  unsigned runs = argc > 2 ? unsigned(std::atoi(argv[2])) : 1000;
  // Text that atoi reads as 0 gives 1000 runs as well.
  generation(runs ? runs : 1000);
  solving(data + "/top1465.txt");
  solving(data + "/hardest_1106.txt");
}
