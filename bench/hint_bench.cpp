// What a key press costs the game screen: rating a puzzle for the status
// line, and a hint without notes (the removals up to the next number
// included), on every board of the path from the givens to the solution.
//   ./zifora_hint_bench [DATA_DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/boardhint.h"
#include "game/difficulty.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Returns the first 81 characters of each line ('.' or '0' for empty), up
// to separator when it is not NUL; lines that hold no puzzle are skipped.
std::vector<std::string> read_puzzles(const std::string& path, char separator) {
  std::vector<std::string> puzzles;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (separator) line = line.substr(0, line.find(separator));
    if (line.size() < 81 || line.find_first_not_of(".0123456789") < 81) continue;
    std::string grid = line.substr(0, 81);
    std::replace(grid.begin(), grid.end(), '.', '0');
    puzzles.push_back(grid);
  }
  return puzzles;
}

struct Figures {
  std::vector<double> rate, hint;
};

void report(const char* name, const char* what, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  std::printf("%-22s %-6s n=%-6zu mean %.3f ms  median %.3f ms  p99 %.3f ms  max %.3f ms\n", name,
              what, ms.size(), sum / ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100],
              ms.back());
}

void run(const char* name, const std::vector<std::string>& puzzles) {
  Figures f;
  for (const std::string& text : puzzles) {
    Zifora::Puzzle puzzle(text.c_str());
    ZiforaPlugin::Game game(puzzle);
    game.start();
    auto start = Clock::now();
    ZiforaPlugin::rated_difficulty(puzzle);
    f.rate.push_back(ms_since(start));
    for (int press = 0; press < 81 && !puzzle.solved(); ++press) {
      start = Clock::now();
      const ZiforaPlugin::BoardHint hint = ZiforaPlugin::find_board_hint(puzzle, nullptr);
      f.hint.push_back(ms_since(start));
      if (hint.kind != ZiforaPlugin::BoardHint::STEP) break;
      ZiforaPlugin::apply_board_hint(hint, game, true);
    }
  }
  report(name, "rate", f.rate);
  report(name, "hint", f.hint);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ZIFORA_SHARED_DATA;
  run("kaggle_rated_2500", read_puzzles(dir + "/kaggle_rated_2500.csv", ','));
  run("top1465", read_puzzles(dir + "/top1465.txt", 0));
  run("hardest_1106", read_puzzles(dir + "/hardest_1106.txt", 0));
  return 0;
}
