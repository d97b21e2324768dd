#include "screen/tablefit.h"

#include <algorithm>

namespace ZiforaPlugin {

namespace {

// Each column as wide as its widest cell and the gap, rounded up to whole
// characters; a row's last cell reaches to the row's end and sets none.
std::array<int, TABLE_COLUMNS - 1> columns(const std::vector<std::vector<int>>& cells,
                                           int character, int gap) {
  std::array<int, TABLE_COLUMNS - 1> cols{};
  for (size_t c = 0; c < cols.size(); c++) {
    int widest = -1;
    for (const auto& row : cells)
      if (c + 1 < row.size()) widest = std::max(widest, row[c]);
    if (widest >= 0) cols[c] = (widest + gap + character - 1) / std::max(1, character);
  }
  return cols;
}

// Whether every row of cells fits: each cell before the next column and a
// row's last cell before its end.
bool fits(const std::vector<std::vector<int>>& cells,
          const std::array<int, TABLE_COLUMNS - 1>& cols, int row_width, int character) {
  for (const auto& row : cells) {
    int at = 0;
    for (size_t c = 0; c + 1 < row.size(); c++) at += cols[c] * character;
    if (!row.empty() && at + row.back() > row_width) return false;
  }
  return true;
}

}  // namespace

TableFit fit_table(const std::vector<TableWidths>& rows, int row_width, int character, int gap) {
  TableFit fit;
  std::vector<std::vector<int>> one;
  for (const TableWidths& r : rows) one.emplace_back(r.begin(), r.end());
  fit.cols = columns(one, character, gap);
  if (fits(one, fit.cols, row_width, character)) return fit;
  // The name and the counts; under them, from the second column, the times.
  std::vector<std::vector<int>> two;
  for (const TableWidths& r : rows) {
    two.push_back({r[0], r[1], r[2], r[3]});
    two.push_back({0, r[4], r[5]});
  }
  fit.two_rows = true;
  fit.cols = columns(two, character, gap);
  return fit;
}

}  // namespace ZiforaPlugin
