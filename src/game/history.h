// The undo history of a game: each step is the list of cells it changed,
// each cell with its state before and after. The storage is allocated once;
// when it is full the oldest steps are dropped. Plain C++: no VDR header.
#ifndef ZIFORA_HISTORY_H
#define ZIFORA_HISTORY_H

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZiforaPlugin {

struct CellChange {
  uint8_t pos;
  uint16_t before;
  uint16_t after;
};

// A step as the game file keeps it: its cell changes and the tags the
// history keeps with it (what the game knew before and after the step).
struct SavedStep {
  uint64_t tag_before = 0;
  uint64_t tag_after = 0;
  std::vector<CellChange> changes;
};

class History {
 public:
  static constexpr std::size_t STEPS = 4096;     // steps kept at most
  static constexpr std::size_t CHANGES = 65536;  // cell changes kept at most
  static constexpr std::size_t STEP_MAX = 81;    // cell changes of one step at most

  History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Forgets every step.
  void clear();
  // Adds a step after the current one; the steps that could be redone are
  // dropped. A step of no change is not added. The tags are kept with it.
  void push(const CellChange* changes, std::size_t count, uint64_t tag_before = 0,
            uint64_t tag_after = 0);
  // The tag before the step undo takes back, after the step redo does
  // again, and the one that holds now (0 without steps).
  uint64_t undo_tag() const { return can_undo() ? steps[(now - 1) % STEPS].tag_before : 0; }
  uint64_t redo_tag() const { return can_redo() ? steps[now % STEPS].tag_after : 0; }
  uint64_t current_tag() const;

  // Every step kept, oldest first, and how many of the last can be redone.
  std::vector<SavedStep> saved() const;
  // The steps (each of at most STEP_MAX changes) in place of every step,
  // the last redo of them undone; the newest kept when they are too many.
  void load(const std::vector<SavedStep>& saved, std::size_t redo);

  bool can_undo() const { return now != base; }
  bool can_redo() const { return now != end; }
  // Steps that can be undone, then redone.
  std::size_t undo_count() const { return std::size_t(now - base); }
  std::size_t redo_count() const { return std::size_t(end - now); }

  // Calls apply(pos, before) for every cell of the current step, last cell
  // first, and steps back; false when there is nothing to undo.
  template <typename Apply>
  bool undo(Apply apply) {
    if (!can_undo()) return false;
    const Step& step = steps[--now % STEPS];
    for (std::size_t k = step.count; k-- > 0;) {
      const CellChange& change = changes[(step.begin + k) % CHANGES];
      apply(change.pos, change.before);
    }
    return true;
  }

  // Calls apply(pos, after) for every cell of the next step and steps
  // forward; false when there is nothing to redo.
  template <typename Apply>
  bool redo(Apply apply) {
    if (!can_redo()) return false;
    const Step& step = steps[now++ % STEPS];
    for (std::size_t k = 0; k < step.count; ++k) {
      const CellChange& change = changes[(step.begin + k) % CHANGES];
      apply(change.pos, change.after);
    }
    return true;
  }

 private:
  struct Step {
    uint64_t begin;  // position of its first change
    uint32_t count;
    uint64_t tag_before;
    uint64_t tag_after;
  };

  void drop_oldest();

  // Steps and changes are numbered from the start; slot = number % size.
  std::unique_ptr<Step[]> steps;
  std::unique_ptr<CellChange[]> changes;
  uint64_t base;         // oldest step kept
  uint64_t now;          // steps before this one are done
  uint64_t end;          // one past the newest step
  uint64_t change_base;  // first change of the oldest step
  uint64_t change_end;   // one past the last change of the newest step
};

}  // namespace ZiforaPlugin

#endif
