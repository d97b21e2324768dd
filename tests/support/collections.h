// Grids from text and the shared collections, for the unit tests and benches.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ZiforaTest {

struct Grid {
  uint8_t cells[81] = {};
};

// 81 characters, '1'..'9' given, anything else empty.
inline Grid grid(const std::string& text) {
  Grid g;
  for (size_t p = 0; p < 81 && p < text.size(); ++p)
    g.cells[p] = text[p] >= '1' && text[p] <= '9' ? uint8_t(text[p] - '0') : 0;
  return g;
}

inline std::string digits(const uint8_t* cells) {
  std::string text;
  for (int p = 0; p < 81; ++p) text += char('0' + cells[p]);
  return text;
}

struct Rated {
  std::string puzzle, solution;
  double rating = 0;
};

// The rated csv: puzzle, solution, clues, rating.
inline std::vector<Rated> read_rated(const std::string& path) {
  std::vector<Rated> out;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Rated r;
    std::string clues, rating;
    std::getline(fields, r.puzzle, ',');
    std::getline(fields, r.solution, ',');
    std::getline(fields, clues, ',');
    std::getline(fields, rating, ',');
    r.rating = std::stod(rating);
    out.push_back(r);
  }
  return out;
}

// dir/name.txt with the solution of the same line from dir/name.solutions
// (as far as there are some).
inline std::vector<Rated> read_solved(const std::string& dir, const std::string& name) {
  std::vector<Rated> out;
  std::ifstream puzzles(dir + "/" + name + ".txt");
  std::ifstream solutions(dir + "/" + name + ".solutions");
  Rated r;
  while (std::getline(puzzles, r.puzzle) && std::getline(solutions, r.solution)) out.push_back(r);
  return out;
}

// Every puzzle of dir/name.txt, solved or not.
inline std::vector<Rated> read_puzzles(const std::string& dir, const std::string& name) {
  std::vector<Rated> out;
  std::ifstream in(dir + "/" + name + ".txt");
  for (std::string line; std::getline(in, line);)
    if (line.size() >= 81) out.push_back({line.substr(0, 81), "", 0});
  return out;
}

// Ranks from 0, ties sharing their mean rank.
inline std::vector<double> ranks(const std::vector<double>& v) {
  std::vector<size_t> order(v.size());
  for (size_t i = 0; i < v.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
  std::vector<double> r(v.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j < order.size() && v[order[j]] == v[order[i]]) ++j;
    for (size_t k = i; k < j; ++k) r[order[k]] = (double(i) + double(j) - 1) / 2;
    i = j;
  }
  return r;
}

inline double spearman(const std::vector<double>& a, const std::vector<double>& b) {
  auto ra = ranks(a), rb = ranks(b);
  const double n = double(ra.size());
  double ma = 0, mb = 0, sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < ra.size(); ++i) ma += ra[i] / n, mb += rb[i] / n;
  for (size_t i = 0; i < ra.size(); ++i) {
    sab += (ra[i] - ma) * (rb[i] - mb);
    saa += (ra[i] - ma) * (ra[i] - ma);
    sbb += (rb[i] - mb) * (rb[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}

}  // namespace ZiforaTest
