/*
 * Fixes the columns from left to right, widening each by one character until its tab leaves room
 * for the text and the gap.
 */
#include "game/tablelayout.h"

namespace ZiforaPlugin {

TableLayout table_layout(const std::vector<int>& widths, int gap, int row_width,
                         const std::function<TabOffsets(const TabColumns&)>& tabs) {
  TableLayout layout;
  const int count = static_cast<int>(widths.size());
  if (count == 0 || count > TABLE_TABS + 1) return layout;
  int start = 0;  // The column's left edge.
  for (int n = 0; n + 1 < count; n++) {
    int offset = 0;
    do {
      // Ends the loop even if the offsets never grow enough; fits then stays false.
      if (++layout.columns[n] > row_width) return layout;
      offset = tabs(layout.columns)[n];
    } while (offset - start < widths[n] + gap);
    start = offset;
  }
  layout.fits = start + widths[count - 1] <= row_width;
  return layout;
}

}  // namespace ZiforaPlugin
