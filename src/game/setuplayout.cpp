#include "game/setuplayout.h"

namespace ZiforaPlugin {

namespace {

SetupLayout with_columns(const std::vector<ItemWidths>& items, int columns, int row_width,
                         int char_width) {
  SetupLayout layout;
  layout.label_columns = columns;
  const int column = columns * char_width;
  for (const ItemWidths& item : items) {
    const bool value_fits = column + item.value <= row_width;
    if (value_fits && item.label + char_width <= column)
      layout.places.push_back(ValuePlace::BESIDE_LABEL);
    else
      layout.places.push_back(value_fits ? ValuePlace::BELOW_IN_COLUMN
                                         : ValuePlace::BELOW_AT_START);
  }
  return layout;
}

int two_row_items(const SetupLayout& layout) {
  int count = 0;
  for (ValuePlace place : layout.places) count += place != ValuePlace::BESIDE_LABEL;
  return count;
}

}  // namespace

SetupLayout setup_layout(const std::vector<ItemWidths>& items, int row_width, int char_width) {
  if (char_width <= 0) return with_columns(items, 1, row_width, 1);
  SetupLayout best = with_columns(items, 1, row_width, char_width);
  for (int columns = 2; columns * char_width < row_width; columns++) {
    SetupLayout layout = with_columns(items, columns, row_width, char_width);
    if (two_row_items(layout) < two_row_items(best)) best = layout;
  }
  return best;
}

}  // namespace ZiforaPlugin
