// The statistics table's columns in a menu row of a given width.
#include "screen/tablefit.h"

#include <gtest/gtest.h>

namespace {

using ZiforaPlugin::fit_table;
using ZiforaPlugin::TableFit;
using ZiforaPlugin::TableWidths;

// Each column as wide as its widest text and the gap, in whole characters
// of 10 pixels; the last column sets none.
TEST(TableFit, SixAcrossWhereTheyFit) {
  const std::vector<TableWidths> rows = {{0, 70, 60, 65, 40, 45}, {80, 40, 40, 40, 70, 72}};
  const TableFit fit = fit_table(rows, 500, 10, 6);
  EXPECT_FALSE(fit.two_rows);
  EXPECT_EQ(fit.cols, (std::array<int, 5>{9, 8, 7, 8, 8}));
}

// 9 + 8 + 7 + 8 + 8 characters and the last 72 pixels: 472 wide.
TEST(TableFit, TheTimesUnderEachLineWhereSixDoNotFit) {
  const std::vector<TableWidths> rows = {{0, 70, 60, 65, 40, 45}, {80, 40, 40, 40, 70, 72}};
  EXPECT_FALSE(fit_table(rows, 472, 10, 6).two_rows);
  const TableFit fit = fit_table(rows, 471, 10, 6);
  EXPECT_TRUE(fit.two_rows);
  // Name; started or best; solved or mean; no hint last.
  EXPECT_EQ(fit.cols, (std::array<int, 5>{9, 8, 7, 0, 0}));
}

TEST(TableFit, ANarrowerGapGivesNarrowerColumns) {
  const std::vector<TableWidths> rows = {{80, 40, 40, 40, 70, 72}};
  EXPECT_EQ(fit_table(rows, 1000, 10, 2).cols, (std::array<int, 5>{9, 5, 5, 5, 8}));
  EXPECT_EQ(fit_table(rows, 1000, 10, 0).cols, (std::array<int, 5>{8, 4, 4, 4, 7}));
}

}  // namespace
