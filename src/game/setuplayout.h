// Where the setup page's values stand. One form for the whole page: every
// label with its value on one row, all values in one column, where every
// item fits so; else every label on a row of its own with its value on the
// row below, all values again in one column (at the row's start where no
// column fits the widest value).
#ifndef ZIFORA_SETUPLAYOUT_H
#define ZIFORA_SETUPLAYOUT_H

#include <vector>

namespace ZiforaPlugin {

struct ItemWidths {
  int label;  // pixels
  int value;  // the widest value the item can show
};

// What the skin makes of a label column so many average characters wide:
// where the value column begins, pixels right of the label's start, and
// how wide it is.
struct ValueColumn {
  int columns;
  int left;
  int width;
};

enum class ValuePlace { BESIDE_LABEL, BELOW_IN_COLUMN, BELOW_AT_START };

struct SetupLayout {
  int label_columns = 0;           // the value column's offset, in average character widths
  std::vector<ValuePlace> places;  // by item, all the same
  bool operator==(const SetupLayout& other) const {
    return label_columns == other.label_columns && places == other.places;
  }
  bool operator!=(const SetupLayout& other) const { return !(*this == other); }
};

// The first of the skin's value columns (narrowest first) where every label,
// a gap and its value fit on one row; else the two-row form with the values
// in the first column whose left edge is a gap in and that fits every value.
SetupLayout setup_layout(const std::vector<ItemWidths>& items,
                         const std::vector<ValueColumn>& columns, int gap);

}  // namespace ZiforaPlugin

#endif
