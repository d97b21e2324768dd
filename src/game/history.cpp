/*
 * Keeps undo steps and their cell changes in two ring buffers, addressed by numbers that keep
 * growing between clears and are taken modulo the buffer size. The rule base <= now <= end splits
 * the steps into done ones and undone ones. Pushing cuts off the undone ones, then drops the
 * oldest until the new step fits; loading replays saved steps through the same path.
 */
#include "game/history.h"

#include <algorithm>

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
  // With no step left, the change range becomes empty too, so its whole capacity is free.
  change_base = base != end ? steps[base % STEPS].begin : change_end;
}

void History::push(const CellChange* cell_changes, std::size_t count, uint64_t tag_before,
                   uint64_t tag_after) {
  assert(count <= STEP_MAX);
  if (count == 0) return;
  if (now != end) {
    // The undone steps can no longer be redone.
    end = now;
    if (now == base) {
      change_end = change_base;
    } else {
      // The cut steps' changes are released as well: if the last done step begins at 10 with 3
      // changes, the next change is number 13.
      const Step& last = steps[(now - 1) % STEPS];
      change_end = last.begin + last.count;
    }
  }
  while (end - base == STEPS || change_end + count - change_base > CHANGES) drop_oldest();
  for (std::size_t k = 0; k < count; ++k) changes[(change_end + k) % CHANGES] = cell_changes[k];
  steps[end % STEPS] = Step{change_end, uint32_t(count), tag_before, tag_after};
  change_end += count;
  now = ++end;
}

uint64_t History::current_tag() const {
  if (can_undo()) return steps[(now - 1) % STEPS].tag_after;
  if (can_redo()) return steps[now % STEPS].tag_before;
  return 0;
}

std::vector<SavedStep> History::saved() const {
  std::vector<SavedStep> out;
  out.reserve(std::size_t(end - base));
  for (uint64_t s = base; s != end; ++s) {
    const Step& step = steps[s % STEPS];
    SavedStep saved;
    saved.tag_before = step.tag_before;
    saved.tag_after = step.tag_after;
    for (uint32_t k = 0; k < step.count; ++k)
      saved.changes.push_back(changes[(step.begin + k) % CHANGES]);
    out.push_back(std::move(saved));
  }
  return out;
}

void History::load(const std::vector<SavedStep>& saved, std::size_t redo) {
  clear();
  for (const SavedStep& step : saved)
    push(step.changes.data(), step.changes.size(), step.tag_before, step.tag_after);
  // The clamp keeps now from falling below base when fewer steps are kept than redo asks for.
  now = end - std::min<uint64_t>(redo, end - base);
}

}  // namespace ZiforaPlugin
