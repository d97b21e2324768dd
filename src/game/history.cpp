#include "game/history.h"

namespace ZiforaPlugin {

History::History()
    : steps(new Step[STEPS]),
      changes(new CellChange[CHANGES]),
      base(0),
      now(0),
      end(0),
      change_base(0),
      change_end(0) {}

void History::clear() {
  base = now = end = 0;
  change_base = change_end = 0;
}

void History::drop_oldest() {
  assert(base != end);
  ++base;
  if (now < base) now = base;
  change_base = base != end ? steps[base % STEPS].begin : change_end;
}

void History::push(const CellChange* cell_changes, std::size_t count) {
  assert(count <= STEP_MAX);
  if (count == 0) return;
  if (now != end) {
    // The undone steps can no longer be redone.
    end = now;
    if (now == base) {
      change_end = change_base;
    } else {
      const Step& last = steps[(now - 1) % STEPS];
      change_end = last.begin + last.count;
    }
  }
  while (end - base == STEPS || change_end + count - change_base > CHANGES) drop_oldest();
  for (std::size_t k = 0; k < count; ++k) changes[(change_end + k) % CHANGES] = cell_changes[k];
  steps[end % STEPS] = Step{change_end, uint32_t(count)};
  change_end += count;
  now = ++end;
}

}  // namespace ZiforaPlugin
