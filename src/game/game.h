// One game as the player changes it: the puzzle's numbers and marks, the
// notes, and the undo history of every change. Plain C++: no VDR header.
#ifndef ZIFORA_GAME_H
#define ZIFORA_GAME_H

#include <cstdint>
#include <vector>

#include "engine/puzzle.h"
#include "game/history.h"
#include "game/notes.h"

namespace ZiforaPlugin {

/// One game: the changes a player makes to a puzzle, with undo and redo.
class Game {
 public:
  /// Works on puzzle, which must outlive the game.
  explicit Game(Zifora::Puzzle& puzzle);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const Zifora::Puzzle& puzzle() const { return board; }
  const Notes& notes() const { return cell_notes; }

  /// Starts the game after a new or loaded puzzle, with no notes and an empty history.
  void start();
  /// Does the same with these notes.
  void start(const Notes& notes);
  /// Does the same with this history (as history_steps() gives it), which
  /// must lead to the puzzle and notes as they are now. Returns false, with
  /// an empty history, if it does not.
  bool start(const Notes& notes, const std::vector<SavedStep>& steps, std::size_t redo);
  /// Returns every step kept, oldest first; the last redo_steps() of them are undone.
  std::vector<SavedStep> history_steps() const { return history.saved(); }

  // Each change below returns true if anything changed; each change is one
  // step of the history.

  /// Enters a number (0 empties the cell) in a cell that is not given. If
  /// remove_notes is true, the number leaves the notes of the cell's row,
  /// column and region.
  bool enter(Zifora::Pos pos, unsigned number, bool remove_notes);
  /// Enters the cell's next possible number, as the Red key does. Presses in
  /// a row on one cell are a trial: the notes a tried number took come back
  /// when Red moves on or empties the cell; the number Red leaves keeps them
  /// out, as an entered number does.
  bool enter_next(Zifora::Pos pos, bool remove_notes);
  bool toggle_mark(Zifora::Pos pos);
  /// Toggles a note; notes change only in empty cells that are not given.
  bool toggle_note(Zifora::Pos pos, unsigned number);
  bool clear_notes(Zifora::Pos pos);
  /// Fills the notes of every empty cell with the numbers its peers allow.
  bool fill_notes();
  bool clear_all_notes();
  /// Sets the numbers back to the givens and clears every note, and also
  /// every mark if clear_marks is true.
  bool reset(bool clear_marks);

  bool undo();
  bool redo();
  bool can_undo() const { return history.can_undo(); }
  bool can_redo() const { return history.can_redo(); }
  /// Returns how many steps undo can take back.
  std::size_t undo_steps() const { return history.undo_count(); }
  /// Returns how many steps redo can do again.
  std::size_t redo_steps() const { return history.redo_count(); }

  /// Counts every change above that changed something, every undo, redo and
  /// start; while the count stays the same, so does the game.
  uint64_t changes() const { return change_count; }

 private:
  // Returns a cell as one value: the notes in bits 1..9, the mark in bit 0,
  // the number in bits 10..13.
  uint16_t state(Zifora::Pos pos) const;
  void restore(Zifora::Pos pos, uint16_t state);
  bool notes_editable(Zifora::Pos pos) const;
  // Runs change and keeps the cells it changed as one step. The step ends
  // Red's trial unless change sets next_trial.
  template <typename Change>
  bool record(Change change);

  // Red's trial: the cell, the number it entered last and the peers whose
  // notes that number took (as Notes::remove_from_peers tells them).
  struct RedTrial {
    bool active = false;
    Zifora::Pos pos;
    unsigned number = 0;
    uint32_t taken = 0;
  };

  Zifora::Puzzle& board;
  Notes cell_notes;
  History history;
  RedTrial trial;
  RedTrial next_trial;
  uint64_t change_count = 0;

  // The trial as the history's tag: undo and redo bring back the trial of
  // their step, so that Red goes on as it would have.
  static uint64_t tag_of(const RedTrial& trial);
  static RedTrial trial_of(uint64_t tag);
};

}  // namespace ZiforaPlugin

#endif
