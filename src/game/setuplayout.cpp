/*
 * Chooses one layout for all items together: the first column that suits every item wins, and each
 * later choice is tried only when the ones before it found none.
 */
#include "game/setuplayout.h"

#include <algorithm>

namespace ZiforaPlugin {

namespace {

bool values_fit(const std::vector<ItemWidths>& items, const ValueColumn& column) {
  return std::all_of(items.begin(), items.end(),
                     [&](const ItemWidths& item) { return item.value <= column.width; });
}

SetupLayout uniform(size_t items, int columns, ValuePlace place) {
  SetupLayout layout;
  layout.label_columns = columns;
  layout.places.assign(items, place);
  return layout;
}

}  // namespace

SetupLayout setup_layout(const std::vector<ItemWidths>& items,
                         const std::vector<ValueColumn>& columns, int gap) {
  // A label 100 wide with a gap of 10 needs a column whose left is at least 110.
  for (const ValueColumn& column : columns)
    if (values_fit(items, column) &&
        std::all_of(items.begin(), items.end(),
                    [&](const ItemWidths& item) { return item.label + gap <= column.left; }))
      return uniform(items.size(), column.columns, ValuePlace::BESIDE_LABEL);
  // Label widths no longer count here, since each value goes below its label.
  for (const ValueColumn& column : columns)
    if (column.left >= gap && values_fit(items, column))
      return uniform(items.size(), column.columns, ValuePlace::BELOW_IN_COLUMN);
  // The last resort checks no widths.
  return uniform(items.size(), 1, ValuePlace::BELOW_AT_START);
}

}  // namespace ZiforaPlugin
