#include "game/setuplayout.h"

#include <gtest/gtest.h>

namespace ZiforaPlugin {
namespace {

constexpr ValuePlace BESIDE = ValuePlace::BESIDE_LABEL;
constexpr ValuePlace COLUMN = ValuePlace::BELOW_IN_COLUMN;
constexpr ValuePlace START = ValuePlace::BELOW_AT_START;

struct LayoutCase {
  const char* name;
  std::vector<ItemWidths> items;
  int row, char_width;
  int columns;
  std::vector<ValuePlace> places;
};

const LayoutCase CASES[] = {
    // 100 + a gap of 10 in whole characters: 11.
    {"ColumnFitsTheLongestLabelAndAGap",
     {{60, 50}, {100, 50}, {30, 50}},
     400,
     10,
     11,
     {BESIDE, BESIDE, BESIDE}},
    {"ExactFitNeedsNoExtraColumn", {{90, 50}}, 400, 10, 10, {BESIDE}},
    // Room for 32 columns beside a value of 80: the longest label goes above its value.
    {"TooLongLabelTakesARowOfItsOwn",
     {{200, 80}, {330, 80}, {100, 80}},
     400,
     10,
     21,
     {BESIDE, COLUMN, BESIDE}},
    // One wide value would push every label out: it goes below its label, at the start.
    {"WideValueGoesBelowItsLabel",
     {{200, 300}, {250, 40}, {100, 40}},
     400,
     10,
     26,
     {START, BESIDE, BESIDE}},
    {"FewestTwoRowItemsWin",
     {{300, 40}, {310, 40}, {50, 150}},
     400,
     10,
     32,
     {BESIDE, BESIDE, START}},
    {"NoRoomAtAll", {{500, 500}}, 400, 10, 1, {START}},
};

class SetupLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SetupLayoutTest, PlacesTheValueColumn) {
  const LayoutCase& c = GetParam();
  SetupLayout layout = setup_layout(c.items, c.row, c.char_width);
  EXPECT_EQ(layout.label_columns, c.columns);
  EXPECT_EQ(layout.places, c.places);
  // Wherever a label shares its row, label, gap and value fit into the row.
  for (size_t i = 0; i < c.items.size(); i++)
    if (layout.places[i] == BESIDE) {
      EXPECT_LE(c.items[i].label + c.char_width, layout.label_columns * c.char_width);
      EXPECT_LE(layout.label_columns * c.char_width + c.items[i].value, c.row);
    }
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupLayoutTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ZiforaPlugin
