/*
 * Checks the undo and redo history against steps whose numbers can be worked out from their index.
 * push_step() writes step k so that cell i goes from k + i to k + i + 1, which lets a test tell
 * from the values handed back which step it has met. The tests cover the bound on steps and cell
 * changes, the loss of undone steps on a new push, and the empty history.
 */
#include "game/history.h"

#include <gtest/gtest.h>

#include <vector>

using ZiforaPlugin::CellChange;
using ZiforaPlugin::History;

namespace {

// Step k changes count cells from k to k + 1 (cell i holding k + i).
void push_step(History& history, unsigned k, std::size_t count) {
  // A step can have at most STEP_MAX changes. The array ends with this call, so push has to copy
  // it.
  CellChange changes[History::STEP_MAX];
  for (std::size_t i = 0; i < count; ++i)
    changes[i] = CellChange{uint8_t(i), uint16_t(k + i), uint16_t(k + i + 1)};
  history.push(changes, count);
}

struct BoundCase {
  const char* name;
  std::size_t cells_per_step;
  unsigned steps;
  std::size_t kept;
};

// The oldest steps go when either the steps or the cell changes run out.
const BoundCase BOUND_CASES[] = {
    {"small steps, below the bound", 1, 4000, 4000},
    {"small steps, beyond the bound", 1, 10000, History::STEPS},
    {"whole-board steps", 81, 2000, History::CHANGES / 81},
    {"20-cell steps", 20, 5000, History::CHANGES / 20},
};

// Undoing walks from the newest step back, and within a step from the last cell to the first.
TEST(History, KeepsTheNewestStepsWithinItsBound) {
  for (const BoundCase& c : BOUND_CASES) {
    SCOPED_TRACE(c.name);
    History history;
    for (unsigned k = 0; k < c.steps; ++k) push_step(history, k, c.cells_per_step);
    EXPECT_EQ(history.undo_count(), c.kept);
    unsigned undone = 0;
    unsigned step = c.steps;
    std::vector<std::pair<unsigned, unsigned>> seen;
    while (history.undo([&](unsigned pos, uint16_t before) { seen.push_back({pos, before}); })) {
      --step;
      ASSERT_EQ(seen.size(), c.cells_per_step);
      for (std::size_t i = 0; i < seen.size(); ++i) {
        const std::size_t cell = c.cells_per_step - 1 - i;  // last cell first
        ASSERT_EQ(seen[i].first, cell);
        ASSERT_EQ(seen[i].second, step + cell);
      }
      seen.clear();
      ++undone;
    }
    EXPECT_EQ(undone, c.kept);
    EXPECT_EQ(history.redo_count(), c.kept);
    ASSERT_TRUE(history.redo([&](unsigned pos, uint16_t after) { seen.push_back({pos, after}); }));
    // The first redo brings back the oldest kept step, k = steps - kept, whose cell 0 becomes k +
    // 1.
    EXPECT_EQ(seen.front().second, c.steps - c.kept + 1);
  }
}

TEST(History, PushAfterUndoDropsTheUndoneStepsAndReusesTheirRoom) {
  History history;
  for (unsigned k = 0; k < 10; ++k) push_step(history, k, 81);
  for (int k = 0; k < 10; ++k) history.undo([](unsigned, uint16_t) {});
  // A full ring of new steps fits: the undone ones took no room.
  for (unsigned k = 100; k < 100 + History::CHANGES / 81; ++k) push_step(history, k, 81);
  EXPECT_EQ(history.undo_count(), History::CHANGES / 81);
  EXPECT_EQ(history.redo_count(), 0u);
  uint16_t first = 0;
  while (history.undo([&](unsigned, uint16_t before) { first = before; })) {}
  // The last callback is for cell 0 of the oldest step, so 100 shows that none of the new steps
  // was pushed out.
  EXPECT_EQ(first, 100u);
}

TEST(History, EmptyStepAndClear) {
  History history;
  history.push(nullptr, 0);
  EXPECT_FALSE(history.can_undo());
  push_step(history, 1, 3);
  history.clear();
  EXPECT_FALSE(history.can_undo());
  // FAIL in the callback proves that nothing is handed out when there is no step.
  EXPECT_FALSE(history.undo([](unsigned, uint16_t) { FAIL(); }));
  EXPECT_FALSE(history.redo([](unsigned, uint16_t) { FAIL(); }));
}

}  // namespace
