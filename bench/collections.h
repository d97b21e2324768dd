// The shared puzzle collections as the benches time them: top1465,
// hardest_1106 and kaggle_rated_2500, their puzzles of 17 givens, and
// kaggle_rated_2500's puzzles with their last three givens emptied where
// that leaves several solutions (all of them then have several).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/counter.h"

namespace ZiforaBench {

struct Puzzle {
  uint8_t cells[81];
  char text[82];  // '1'..'9' and '.'
  unsigned givens;
};

// Reads a line's first 81 characters as a puzzle ('.' or '0' for empty);
// false for a shorter line or another character.
inline bool parse(const std::string& line, Puzzle& puzzle) {
  if (line.size() < 81) return false;
  puzzle.givens = 0;
  for (int p = 0; p < 81; ++p) {
    const char c = line[size_t(p)];
    if (c != '.' && c != '0' && (c < '1' || c > '9')) return false;
    puzzle.cells[p] = c >= '1' && c <= '9' ? uint8_t(c - '0') : 0;
    puzzle.text[p] = puzzle.cells[p] ? c : '.';
    puzzle.givens += puzzle.cells[p] != 0;
  }
  puzzle.text[81] = 0;
  return true;
}

inline std::vector<Puzzle> load(const std::string& path) {
  std::vector<Puzzle> puzzles;
  std::ifstream in(path);
  Puzzle puzzle;
  for (std::string line; std::getline(in, line);)
    if (parse(line, puzzle)) puzzles.push_back(puzzle);
  return puzzles;
}

struct Collection {
  const char* name;
  std::vector<Puzzle> puzzles;
};

// Returns the five collections in the folder data, in the order above (a
// collection is empty where its file is missing).
inline std::vector<Collection> collections(const std::string& data) {
  std::vector<Collection> all;
  all.push_back({"top1465", load(data + "/top1465.txt")});
  all.push_back({"hardest_1106", load(data + "/hardest_1106.txt")});
  all.push_back({"kaggle_rated_2500", load(data + "/kaggle_rated_2500.csv")});
  Collection seventeen{"17 givens", {}};
  for (int c = 0; c < 3; ++c)
    for (const Puzzle& p : all[size_t(c)].puzzles)
      if (p.givens == 17) seventeen.puzzles.push_back(p);
  Collection several{"several solutions", {}};
  for (Puzzle p : all[2].puzzles) {
    for (int at = 80, emptied = 0; at >= 0 && emptied < 3; --at)
      if (p.cells[at]) {
        p.cells[at] = 0;
        p.text[at] = '.';
        --p.givens;
        ++emptied;
      }
    if (Zifora::count_solutions(p.cells).verdict == Zifora::Verdict::MANY)
      several.puzzles.push_back(p);
  }
  all.push_back(std::move(seventeen));
  all.push_back(std::move(several));
  return all;
}

}  // namespace ZiforaBench
