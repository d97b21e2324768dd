// The columns of a table of text in a menu row: the statistics screen's.
// Plain C++: no VDR header.
#ifndef ZIFORA_TABLEFIT_H
#define ZIFORA_TABLEFIT_H

#include <array>
#include <vector>

namespace ZiforaPlugin {

constexpr int TABLE_COLUMNS = 6;
// A row's texts' widths in pixels, column by column.
using TableWidths = std::array<int, TABLE_COLUMNS>;

struct TableFit {
  // The last two columns on a row of their own under each row, from the
  // second column on: where six do not fit across.
  bool two_rows = false;
  // The menu's columns (VDR's SetCols) in average character widths.
  std::array<int, TABLE_COLUMNS - 1> cols{};
};

// Columns as narrow as their texts and a gap (pixels) allow, in a row this
// wide (pixels); character is VDR's average character width in pixels.
TableFit fit_table(const std::vector<TableWidths>& rows, int row_width, int character, int gap);

}  // namespace ZiforaPlugin

#endif
