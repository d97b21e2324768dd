#include "game/setuplayout.h"

#include <gtest/gtest.h>

namespace ZiforaPlugin {
namespace {

constexpr ValuePlace BESIDE = ValuePlace::BESIDE_LABEL;
constexpr ValuePlace COLUMN = ValuePlace::BELOW_IN_COLUMN;
constexpr ValuePlace START = ValuePlace::BELOW_AT_START;

// A skin whose value column begins at 10 px a character and leaves the rest
// of a 400 px row.
std::vector<ValueColumn> even_skin() {
  std::vector<ValueColumn> columns;
  for (int c = 1; c < 40; c++) columns.push_back({c, 10 * c, 400 - 10 * c});
  return columns;
}

// A skin that draws its labels indented: its column begins 8 px further left
// than the average width says, as EnigmaNG's does.
std::vector<ValueColumn> indented_skin() {
  std::vector<ValueColumn> columns;
  for (int c = 1; c < 40; c++) columns.push_back({c, 10 * c - 8, 408 - 10 * c});
  return columns;
}

struct LayoutCase {
  const char* name;
  std::vector<ItemWidths> items;
  std::vector<ValueColumn> columns;
  int columns_chosen;
  ValuePlace place;
};

const LayoutCase CASES[] = {
    // 100 + a gap of 10 in whole characters: 11.
    {"ColumnFitsTheLongestLabelAndAGap", {{60, 50}, {100, 50}, {30, 50}}, even_skin(), 11, BESIDE},
    {"ExactFitNeedsNoExtraColumn", {{90, 50}}, even_skin(), 10, BESIDE},
    {"TheSkinsOwnColumnDecides", {{100, 50}}, indented_skin(), 12, BESIDE},
    // One label too long for a value of 80 beside it: every label takes a
    // row of its own, every value in the first column a gap in.
    {"OneTooLongLabelPutsEveryValueBelow",
     {{200, 80}, {330, 80}, {100, 80}},
     even_skin(),
     1,
     COLUMN},
    // The widest value decides the column of every value.
    {"TheWidestValueDecidesTheColumn", {{200, 300}, {250, 40}, {100, 40}}, even_skin(), 1, COLUMN},
    {"AGapInForTheValues", {{500, 40}}, indented_skin(), 2, COLUMN},
    {"NoColumnFitsTheValue", {{500, 500}}, even_skin(), 1, START},
};

class SetupLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SetupLayoutTest, OneFormForEveryRow) {
  const LayoutCase& c = GetParam();
  const int gap = 10;
  SetupLayout layout = setup_layout(c.items, c.columns, gap);
  EXPECT_EQ(layout.label_columns, c.columns_chosen);
  EXPECT_EQ(layout.places, std::vector<ValuePlace>(c.items.size(), c.place));
  // Label, gap and value fit into the row wherever they share it; a value
  // in the column fits the column.
  const ValueColumn* column = nullptr;
  for (const ValueColumn& v : c.columns)
    if (v.columns == layout.label_columns) column = &v;
  ASSERT_TRUE(column);
  for (const ItemWidths& item : c.items) {
    if (c.place == BESIDE) {
      EXPECT_LE(item.label + gap, column->left);
    }
    if (c.place != START) {
      EXPECT_LE(item.value, column->width);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupLayoutTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin
