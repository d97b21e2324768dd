/*
 * Checks how table_layout turns text widths in pixels into tab columns counted in characters. Each
 * case passes a function that converts columns to pixel offsets, standing in for the skin. The
 * test compares the columns and the fit, then puts the resulting columns through the same function
 * to see that the texts clear one another.
 */
#include "game/tablelayout.h"

#include <gtest/gtest.h>

namespace ZiforaPlugin {
namespace {

// VDR's own reckoning: so many characters of this width.
std::function<TabOffsets(const TabColumns&)> even(int char_width, int indent = 0) {
  // Offsets are running sums, ending at the first zero column: {4, 6} at 10 pixels gives 40 and
  // 100, the rest staying 0. The captures are copies because the function outlives the call to
  // even.
  return [=](const TabColumns& columns) {
    TabOffsets offsets{};
    int x = indent;
    for (int n = 0; n < TABLE_TABS && columns[n]; n++) offsets[n] = x += columns[n] * char_width;
    return offsets;
  };
}

struct TableCase {
  const char* name;
  std::vector<int> widths;
  int gap, row;
  std::function<TabOffsets(const TabColumns&)> tabs;
  TabColumns columns;
  bool fits;
};

// The last column counts without a gap: 100 + 6 takes 11 characters, so two columns end at 220,
// and 220 + 60 is over the row of 250.
const TableCase CASES[] = {
    // 30 + 6 = 36: four characters of 10; 45 + 6: six.
    {"EachColumnItsWidestTextAndAGap", {30, 45, 20}, 6, 200, even(10), {4, 6}, true},
    {"AnExactFitTakesNoMore", {34, 20}, 6, 200, even(10), {4}, true},
    // The skin's wider characters: fewer of them.
    {"TheSkinsOwnCharacters", {30, 45, 20}, 6, 200, even(15), {3, 4}, true},
    {"TheLastColumnOverTheRow", {100, 100, 60}, 6, 250, even(10), {11, 11}, false},
    {"SixColumnsAtMost", {1, 1, 1, 1, 1, 1, 1}, 1, 200, even(10), {}, false},
};

class TableLayoutTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableLayoutTest, ColumnsAsTheSkinPlacesThem) {
  const TableCase& c = GetParam();
  const TableLayout layout = table_layout(c.widths, c.gap, c.row, c.tabs);
  EXPECT_EQ(layout.columns, c.columns);
  EXPECT_EQ(layout.fits, c.fits);
  if (!layout.fits) return;
  // Every text and its gap before the next column's start.
  const TabOffsets offsets = c.tabs(layout.columns);
  int start = 0;
  // The last text has no column after it to run into, so it is left out here. For {30, 45, 20} the
  // spans are 40 and 60, against the 36 and 51 needed.
  for (size_t n = 0; n + 1 < c.widths.size(); n++) {
    EXPECT_GE(offsets[n] - start, c.widths[n] + c.gap);
    start = offsets[n];
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TableLayoutTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin
