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

class Game {
 public:
  // Works on puzzle, which outlives the game.
  explicit Game(Zifora::Puzzle& puzzle);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const Zifora::Puzzle& puzzle() const { return board; }
  const Notes& notes() const { return cell_notes; }

  // After a new or loaded puzzle: no notes, a new history.
  void start();
  // The same, with these notes.
  void start(const Notes& notes);
  // The same, with this history (as history() gives it) of the puzzle and
  // notes as they are now; false, and no history, when it does not lead
  // to them.
  bool start(const Notes& notes, const std::vector<SavedStep>& steps, std::size_t redo);
  // Every step kept, oldest first; the last redo_steps() of them are undone.
  std::vector<SavedStep> history_steps() const { return history.saved(); }

  // Each change below returns whether anything changed; a change is one step
  // of the history.

  // A number (0 empties) in a cell that is not given; with remove_notes the
  // number leaves the notes of the cell's row, column and region.
  bool enter(Zifora::Pos pos, unsigned number, bool remove_notes);
  // The cell's next possible number, as the Red key enters it. Presses in
  // a row on one cell are a trial: the notes a tried number took come back
  // when Red moves on or empties the cell; the number Red leaves keeps them
  // out as an entered number does.
  bool enter_next(Zifora::Pos pos, bool remove_notes);
  bool toggle_mark(Zifora::Pos pos);
  // Notes change only in empty cells that are not given.
  bool toggle_note(Zifora::Pos pos, unsigned number);
  bool clear_notes(Zifora::Pos pos);
  bool fill_notes();
  bool clear_all_notes();
  // Numbers back to the givens, every note cleared, marks cleared when asked.
  bool reset(bool clear_marks);

  bool undo();
  bool redo();
  bool can_undo() const { return history.can_undo(); }
  bool can_redo() const { return history.can_redo(); }
  // The steps undo, then redo, can take.
  std::size_t undo_steps() const { return history.undo_count(); }
  std::size_t redo_steps() const { return history.redo_count(); }

  // Counts the changes above that changed something, undo, redo and every
  // start: the same count, the same game.
  uint64_t changes() const { return change_count; }

 private:
  // A cell as one value: notes in bits 1..9, the mark in bit 0, the number
  // in bits 10..13.
  uint16_t state(Zifora::Pos pos) const;
  void restore(Zifora::Pos pos, uint16_t state);
  bool notes_editable(Zifora::Pos pos) const;
  // Keeps the cells change changed as one step; a step ends Red's trial
  // unless change sets next_trial.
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
  // their step, so Red goes on as it would have.
  static uint64_t tag_of(const RedTrial& trial);
  static RedTrial trial_of(uint64_t tag);
};

}  // namespace ZiforaPlugin

#endif
