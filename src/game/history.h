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

/// One cell's change: its position and its state before and after (see game.h).
struct CellChange {
  uint8_t pos;
  uint16_t before;
  uint16_t after;
};

/// A step as the game file keeps it: its cell changes and the tags the
/// history keeps with it (what the game knew before and after the step).
struct SavedStep {
  uint64_t tag_before = 0;
  uint64_t tag_after = 0;
  std::vector<CellChange> changes;
};

/// The undo history of one game.
class History {
 public:
  static constexpr std::size_t STEPS = 4096;     ///< The most steps kept.
  static constexpr std::size_t CHANGES = 65536;  ///< The most cell changes kept.
  static constexpr std::size_t STEP_MAX = 81;    ///< The most cell changes of one step.

  History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  /// Forgets every step.
  void clear();
  /// Adds a step after the current one and drops the steps that could be
  /// redone. A step without changes is not added. The tags are kept with it.
  void push(const CellChange* changes, std::size_t count, uint64_t tag_before = 0,
            uint64_t tag_after = 0);
  // The tag before the step that undo takes back, the tag after the step that
  // redo does again, and the tag that holds now; each is 0 if there is no such step.
  uint64_t undo_tag() const { return can_undo() ? steps[(now - 1) % STEPS].tag_before : 0; }
  uint64_t redo_tag() const { return can_redo() ? steps[now % STEPS].tag_after : 0; }
  uint64_t current_tag() const;

  /// Returns every step kept, oldest first.
  std::vector<SavedStep> saved() const;
  /// Replaces every step with saved (each of at most STEP_MAX changes), the
  /// last redo of them undone. If they are too many, the newest are kept.
  void load(const std::vector<SavedStep>& saved, std::size_t redo);

  bool can_undo() const { return now != base; }
  bool can_redo() const { return now != end; }
  // The number of steps that can be undone, and that can be redone.
  std::size_t undo_count() const { return std::size_t(now - base); }
  std::size_t redo_count() const { return std::size_t(end - now); }

  /// Calls apply(pos, before) for every cell of the current step, last cell
  /// first, and steps back. Returns false if there is nothing to undo.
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

  /// Calls apply(pos, after) for every cell of the next step and steps
  /// forward. Returns false if there is nothing to redo.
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
    uint64_t begin;  // the number of its first change
    uint32_t count;
    uint64_t tag_before;
    uint64_t tag_after;
  };

  void drop_oldest();

  // Steps and changes are numbered from the start; each lives in the slot
  // number % size.
  std::unique_ptr<Step[]> steps;
  std::unique_ptr<CellChange[]> changes;
  uint64_t base;         // The oldest step kept.
  uint64_t now;          // The steps before this one are done.
  uint64_t end;          // One past the newest step.
  uint64_t change_base;  // The first change of the oldest step.
  uint64_t change_end;   // One past the last change of the newest step.
};

}  // namespace ZiforaPlugin

#endif
