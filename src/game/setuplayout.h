// Where the setup page's values stand. The whole page takes one form: if every
// item fits, every label has its value on the same row and all values stand in
// one column. Otherwise every label has a row of its own with its value on the
// row below, again with all values in one column (or at the row's start if no
// column fits the widest value).
#ifndef ZIFORA_SETUPLAYOUT_H
#define ZIFORA_SETUPLAYOUT_H

#include <vector>

namespace ZiforaPlugin {

/// The widths of one item of the setup page, in pixels.
struct ItemWidths {
  int label;
  int value;  ///< The widest value the item can show.
};

/// What the skin makes of a label column that is columns average characters
/// wide: where the value column begins, in pixels to the right of the label's
/// start, and how wide it is in pixels.
struct ValueColumn {
  int columns;
  int left;
  int width;
};

/// Where an item's value stands: beside its label, on the row below in the
/// value column, or on the row below at the row's start.
enum class ValuePlace { BESIDE_LABEL, BELOW_IN_COLUMN, BELOW_AT_START };

/// The form of the setup page.
struct SetupLayout {
  int label_columns = 0;           ///< The value column's offset, in average character widths.
  std::vector<ValuePlace> places;  ///< One per item, all the same.
  bool operator==(const SetupLayout& other) const {
    return label_columns == other.label_columns && places == other.places;
  }
  bool operator!=(const SetupLayout& other) const { return !(*this == other); }
};

/// Returns the form with the first of the skin's value columns (narrowest
/// first) in which every label, a gap and its value fit on one row. Otherwise
/// it returns the two-row form with the values in the first column that starts
/// at least gap pixels in and fits every value, or at the row's start if none does.
SetupLayout setup_layout(const std::vector<ItemWidths>& items,
                         const std::vector<ValueColumn>& columns, int gap);

}  // namespace ZiforaPlugin

#endif
