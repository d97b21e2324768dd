#include "game/game.h"

namespace ZiforaPlugin {

namespace {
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

uint16_t Game::state(Zifora::Pos pos) const {
  return uint16_t(cell_notes.get(pos) | (board.marked(pos) ? MARK_BIT : 0) |
                  (board.get(pos) << NUMBER_SHIFT));
}

void Game::restore(Zifora::Pos pos, uint16_t state) {
  board.set(pos, state >> NUMBER_SHIFT);
  if (board.marked(pos) != ((state & MARK_BIT) != 0)) board.toggle_mark(pos);
  cell_notes.set(pos, state & NOTE_BITS);
}

template <typename Change>
bool Game::record(Change change) {
  uint16_t before[Zifora::SDIM];
  for (unsigned p = 0; p < Zifora::SDIM; ++p) before[p] = state(p);
  change();
  CellChange changes[Zifora::SDIM];
  std::size_t count = 0;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    const uint16_t after = state(p);
    if (after != before[p]) changes[count++] = CellChange{uint8_t(p), before[p], after};
  }
  history.push(changes, count);
  if (count) {
    trial = RedTrial{};
    ++change_count;
  }
  return count != 0;
}

bool Game::enter(Zifora::Pos pos, unsigned number, bool remove_notes) {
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
  const bool going_on = tried.active && tried.pos == pos && tried.number == board.get(pos);
  uint32_t taken = 0;
  record([&] {
    if (going_on) cell_notes.give_back_to_peers(pos, tried.number, tried.taken);
    board.set(pos, number);
    if (remove_notes && number) taken = cell_notes.remove_from_peers(pos, number);
  });
  if (number) trial = RedTrial{true, pos, number, taken};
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
  return record([&] {
    board.reset(clear_marks);
    cell_notes.clear_all();
  });
}

bool Game::undo() {
  if (!history.undo([&](Zifora::Pos pos, uint16_t state) { restore(pos, state); })) return false;
  trial = RedTrial{};
  ++change_count;
  return true;
}

bool Game::redo() {
  if (!history.redo([&](Zifora::Pos pos, uint16_t state) { restore(pos, state); })) return false;
  trial = RedTrial{};
  ++change_count;
  return true;
}

}  // namespace ZiforaPlugin
