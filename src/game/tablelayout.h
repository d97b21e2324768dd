// The tab columns of a table in a VDR menu: each column as wide as its
// widest text and a gap, in the whole characters VDR counts columns in, as
// the skin turns them into pixels.
#ifndef ZIFORA_TABLELAYOUT_H
#define ZIFORA_TABLELAYOUT_H

#include <array>
#include <functional>
#include <vector>

namespace ZiforaPlugin {

constexpr int TABLE_TABS = 5;
using TabColumns = std::array<int, TABLE_TABS>;  // characters a column; 0 ends
using TabOffsets = std::array<int, TABLE_TABS>;  // pixels from the row's start

struct TableLayout {
  TabColumns columns{};
  bool fits = false;  // the last column ends within the row
};

// widths: the widest text of each column (at most TABLE_TABS + 1), pixels.
// tabs: where the skin puts the tabs for such columns.
TableLayout table_layout(const std::vector<int>& widths, int gap, int row_width,
                         const std::function<TabOffsets(const TabColumns&)>& tabs);

}  // namespace ZiforaPlugin

#endif
