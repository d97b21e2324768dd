/*
 * Changes a puzzle together with its notes, its undo history and the trial that enter_next leaves
 * behind. The editing methods run through record, which compares all cells before and after a
 * change and pushes the differences as one history step. Undo and redo write the stored cell
 * states back through restore and take the trial from the step's tag. change_count rises with each
 * start and each recorded, undone or redone change.
 */
#include "game/game.h"

namespace ZiforaPlugin {

namespace {
// A cell's state fits in 16 bits: the mark in bit 0, the notes in bits 1 to 9 and the number from
// bit 10. A marked 5 without notes is 5 * 1024 + 1 = 5121.
constexpr unsigned NUMBER_SHIFT = 10;
constexpr uint16_t MARK_BIT = 1;
}  // namespace

Game::Game(Zifora::Puzzle& puzzle) : board(puzzle) {}

void Game::start() {
  ++change_count;
  cell_notes.clear_all();
  history.clear();
  trial = RedTrial{};
}

void Game::start(const Notes& notes) {
  ++change_count;
  cell_notes = notes;
  history.clear();
  trial = RedTrial{};
}

// Packs a trial into one number: bit 0 says it is active, bits 1 to 7 hold the cell, bits 8 to 11
// the number and the bits from 12 what was taken from the peers' notes. Cell 40 with number 5 and
// nothing taken gives 1 + 80 + 1280 = 1361.
uint64_t Game::tag_of(const RedTrial& t) {
  if (!t.active) return 0;
  return 1 | uint64_t(unsigned(t.pos)) << 1 | uint64_t(t.number) << 8 | uint64_t(t.taken) << 12;
}

Game::RedTrial Game::trial_of(uint64_t tag) {
  RedTrial t;
  if (!(tag & 1)) return t;
  t.active = true;
  // Seven bits reach 127, so the modulo keeps the cell on the board whatever the tag holds.
  t.pos = Zifora::Pos(unsigned(tag >> 1 & 0x7F) % Zifora::SDIM);
  t.number = unsigned(tag >> 8 & 0xF);
  t.taken = uint32_t(tag >> 12);
  return t;
}

namespace {
// Returns true if a cell's state is one the game keeps: a number 0..9, and
// notes only in bits 1..9.
bool state_ok(uint16_t state) {
  // Four bits can also hold 10 to 15, which are not numbers of the board.
  return (state >> NUMBER_SHIFT) <= 9 && !(state & ~uint16_t(0x3FFF));
}

// Returns true if a trial's tag is one tag_of makes: no trial, or a cell and
// a number 1..9.
bool tag_ok(uint64_t tag) {
  if (!(tag & 1)) return tag == 0;
  const uint64_t pos = tag >> 1 & 0x7F, number = tag >> 8 & 0xF;
  // The taken bits fill 32 places from bit 12, so nothing may be set from bit 44 up.
  return pos < Zifora::SDIM && number >= 1 && number <= 9 && !(tag >> 44);
}
}  // namespace

bool Game::start(const Notes& notes, const std::vector<SavedStep>& steps, std::size_t redo) {
  // Starting first means that a refused history still leaves a playable game with these notes and
  // nothing to undo.
  start(notes);
  if (redo > steps.size() || steps.size() > History::STEPS) return false;
  uint16_t cells[Zifora::SDIM];
  for (unsigned p = 0; p < Zifora::SDIM; ++p) cells[p] = state(p);
  std::size_t total = 0;
  // Walk back from now to the oldest step, then forward to the newest: every
  // change must find the cell as it left it.
  const std::size_t done = steps.size() - redo;
  // The last redo steps are undone already, so the walk back skips them: with 3 steps and redo 1
  // it visits steps 1 and 0. The forward walk then covers all 3.
  for (std::size_t s = done; s-- > 0;) {
    const std::vector<CellChange>& changes = steps[s].changes;
    for (std::size_t k = changes.size(); k-- > 0;) {
      const CellChange& c = changes[k];
      if (c.pos >= Zifora::SDIM || cells[c.pos] != c.after) return false;
      cells[c.pos] = c.before;
    }
  }
  for (const SavedStep& step : steps) {
    total += step.changes.size();
    if (step.changes.empty() || step.changes.size() > History::STEP_MAX) return false;
    if (!tag_ok(step.tag_before) || !tag_ok(step.tag_after)) return false;
    for (const CellChange& c : step.changes) {
      if (c.pos >= Zifora::SDIM || cells[c.pos] != c.before || !state_ok(c.before) ||
          !state_ok(c.after) || c.before == c.after)
        return false;
      // A given keeps its number.
      if (board.given(c.pos) && ((c.before >> NUMBER_SHIFT) != board.get(c.pos) ||
                                 (c.after >> NUMBER_SHIFT) != board.get(c.pos)))
        return false;
      cells[c.pos] = c.after;
    }
  }
  if (total > History::CHANGES) return false;
  history.load(steps, redo);
  // The trial comes back too, so enter_next can go on where the saved game stopped.
  trial = trial_of(history.current_tag());
  return true;
}

uint16_t Game::state(Zifora::Pos pos) const {
  return uint16_t(cell_notes.get(pos) | (board.marked(pos) ? MARK_BIT : 0) |
                  (board.get(pos) << NUMBER_SHIFT));
}

void Game::restore(Zifora::Pos pos, uint16_t state) {
  board.set(pos, state >> NUMBER_SHIFT);
  // A mark can only be toggled here, so it is touched only if it differs from the stored one.
  if (board.marked(pos) != ((state & MARK_BIT) != 0)) board.toggle_mark(pos);
  cell_notes.set(pos, state & NOTE_BITS);
}

template <typename Change>
bool Game::record(Change change) {
  uint16_t before[Zifora::SDIM];
  for (unsigned p = 0; p < Zifora::SDIM; ++p) before[p] = state(p);
  // Only enter_next sets next_trial inside its change, so any other recorded change ends the
  // trial. If no cell changes, the old trial stays.
  next_trial = RedTrial{};
  change();
  CellChange changes[Zifora::SDIM];
  std::size_t count = 0;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    const uint16_t after = state(p);
    if (after != before[p]) changes[count++] = CellChange{uint8_t(p), before[p], after};
  }
  history.push(changes, count, tag_of(trial), tag_of(next_trial));
  if (count) {
    trial = next_trial;
    ++change_count;
  }
  return count != 0;
}

bool Game::enter(Zifora::Pos pos, unsigned number, bool remove_notes) {
  // Entering the number already there is no change and makes no history step; 0 empties the cell.
  if (board.given(pos) || board.get(pos) == number) return false;
  return record([&] {
    board.set(pos, number);
    if (remove_notes && number) cell_notes.remove_from_peers(pos, number);
  });
}

bool Game::enter_next(Zifora::Pos pos, bool remove_notes) {
  if (board.given(pos)) return false;
  const unsigned number = board.next_number(pos);
  if (board.get(pos) == number) return false;
  const RedTrial tried = trial;
  // The trial goes on only if the cell still holds the number tried there.
  const bool going_on = tried.active && tried.pos == pos && tried.number == board.get(pos);
  record([&] {
    // The notes the last try took must return before the new number takes its own. Going from 3 to
    // 7 gives the peers their 3s back and then removes their 7s, all as one undo step.
    if (going_on) cell_notes.give_back_to_peers(pos, tried.number, tried.taken);
    board.set(pos, number);
    const uint32_t taken = remove_notes && number ? cell_notes.remove_from_peers(pos, number) : 0;
    // After stepping to the empty cell no trial is left, as there is nothing to give back.
    if (number) next_trial = RedTrial{true, pos, number, taken};
  });
  return true;
}

bool Game::toggle_mark(Zifora::Pos pos) {
  return record([&] { board.toggle_mark(pos); });
}

bool Game::notes_editable(Zifora::Pos pos) const {
  return !board.given(pos) && board.get(pos) == 0;
}

bool Game::toggle_note(Zifora::Pos pos, unsigned number) {
  if (!notes_editable(pos)) return false;
  return record([&] { cell_notes.toggle(pos, number); });
}

bool Game::clear_notes(Zifora::Pos pos) {
  if (!notes_editable(pos)) return false;
  return record([&] { cell_notes.clear(pos); });
}

bool Game::fill_notes() {
  return record([&] { cell_notes.fill(board); });
}

bool Game::clear_all_notes() {
  return record([&] { cell_notes.clear_all(); });
}

bool Game::reset(bool clear_marks) {
  // Numbers, marks and notes go in one recorded change, so a single undo brings them all back.
  return record([&] {
    board.reset(clear_marks);
    cell_notes.clear_all();
  });
}

bool Game::undo() {
  // The tag is read before the undo moves the history on, since afterwards it would belong to
  // another step.
  const uint64_t tag = history.undo_tag();
  if (!history.undo([&](Zifora::Pos pos, uint16_t state) { restore(pos, state); })) return false;
  trial = trial_of(tag);
  ++change_count;
  return true;
}

bool Game::redo() {
  const uint64_t tag = history.redo_tag();
  if (!history.redo([&](Zifora::Pos pos, uint16_t state) { restore(pos, state); })) return false;
  trial = trial_of(tag);
  ++change_count;
  return true;
}

}  // namespace ZiforaPlugin
