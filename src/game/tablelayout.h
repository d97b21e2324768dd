// The tab columns of a table in a VDR menu: each column is as wide as its
// widest text and a gap, counted in the whole characters VDR measures columns
// in, as the skin turns them into pixels.
#ifndef ZIFORA_TABLELAYOUT_H
#define ZIFORA_TABLELAYOUT_H

#include <array>
#include <functional>
#include <vector>

namespace ZiforaPlugin {

/// The most tabs of a VDR menu item.
constexpr int TABLE_TABS = 5;
/// The width of each column in characters, as cOsdMenu::SetCols() takes them; 0 ends the list.
using TabColumns = std::array<int, TABLE_TABS>;
/// Each tab's offset in pixels from the row's start.
using TabOffsets = std::array<int, TABLE_TABS>;

/// The columns of a table.
struct TableLayout {
  TabColumns columns{};
  bool fits = false;  ///< True if the last column ends within the row.
};

/// Returns the narrowest columns that hold each column's widest text and a
/// gap. widths holds the widest text of each column in pixels (at most
/// TABLE_TABS + 1 columns); tabs returns where the skin puts the tabs for such
/// columns. gap and row_width are in pixels too.
TableLayout table_layout(const std::vector<int>& widths, int gap, int row_width,
                         const std::function<TabOffsets(const TabColumns&)>& tabs);

}  // namespace ZiforaPlugin

#endif
