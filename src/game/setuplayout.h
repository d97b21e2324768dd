// Where the setup page's values stand: one value column for the page, as
// many items as can with label, gap and value on one row; the others with
// their label on a row above the value, which stands in the value column
// where it fits there, else at the row's start.
#ifndef ZIFORA_SETUPLAYOUT_H
#define ZIFORA_SETUPLAYOUT_H

#include <vector>

namespace ZiforaPlugin {

struct ItemWidths {
  int label;  // pixels
  int value;  // the widest value the item can show
};

enum class ValuePlace { BESIDE_LABEL, BELOW_IN_COLUMN, BELOW_AT_START };

struct SetupLayout {
  int label_columns = 0;           // the value column's offset, in average character widths
  std::vector<ValuePlace> places;  // by item
  bool operator==(const SetupLayout& other) const {
    return label_columns == other.label_columns && places == other.places;
  }
  bool operator!=(const SetupLayout& other) const { return !(*this == other); }
};

// The layout with the fewest items on two rows, and of those the narrowest
// label column, for a row this wide and this average character width; the
// gap between a label and its value is one average character.
SetupLayout setup_layout(const std::vector<ItemWidths>& items, int row_width, int char_width);

}  // namespace ZiforaPlugin

#endif
