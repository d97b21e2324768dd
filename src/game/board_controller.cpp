/*
 * Turns key presses and menu commands into changes of the play state, and builds from that state
 * the picture of the board to paint. Changes are reported to the statistics, if linked, through
 * count(), and a solved board is detected by check_solved(). state() also remembers the seconds it
 * showed, which clock_moved() compares later, and painted() drops the message once state() has
 * delivered it. The rating and the solution are cached by the puzzle's givens and shared by the
 * mistake count, the error marks and the status line.
 */
#include "game/board_controller.h"

#include <cstdarg>
#include <cstdio>

#include "engine/phrases.h"
#include "game/difficulty.h"
#include "screen/layout.h"

namespace ZiforaPlugin {

namespace {

// A translated phrase with its printf arguments filled in.
std::string formatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The first vsnprintf, which measures the text, uses up args, so the second, which writes it,
  // needs its own copy. A failed or empty format gives an empty string.
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size > 0 ? size_t(size) : 0, '\0');
  if (size > 0) std::vsnprintf(&text[0], text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string play_time_text(const ZiforaPlugin::PlayTime& time, uint64_t now) {
  char text[ZiforaPlugin::PLAY_TIME_TEXT];
  ZiforaPlugin::format_play_time(time.seconds(now), text);
  return text;
}

}  // namespace

// Writes the givens as one character per cell, with '0' for the others. Numbers the player enters
// do not appear, so the text stays the same through a game and can identify its puzzle.
std::string stats_givens(const Zifora::Puzzle& puzzle) {
  std::string givens(Zifora::SDIM, '0');
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if (puzzle.given(p)) givens[p] = char('0' + puzzle.get(p));
  return givens;
}

// A daily puzzle goes to its own line whatever its difficulty, so it is not rated here.
ZiforaPlugin::StatsLine game_stats_line(const Zifora::Puzzle& puzzle, bool daily) {
  return daily ? ZiforaPlugin::StatsLine::DAILY
               : ZiforaPlugin::stats_line_of(rated_difficulty(puzzle));
}

void count_new_game(ZiforaPlugin::Statistics& stats, const PlayState& play) {
  // An empty board waiting for its puzzle is not a game: the statistics keep
  // the previous game, which the game file still holds.
  if (stats_givens(play.puzzle) == std::string(Zifora::SDIM, '0')) return;
  const bool daily = play.game_day != NO_DAY;
  stats.new_game(stats_givens(play.puzzle), game_stats_line(play.puzzle, daily), play.game_id,
                 play.game_day);
}

ZiforaPlugin::KeptGame kept_game(const PlayState& play) {
  ZiforaPlugin::KeptGame kept;
  kept.givens = stats_givens(play.puzzle);
  kept.id = play.game_id;
  kept.day = play.game_day;
  kept.solved = play.solved;
  kept.seconds = play.time.seconds(0);
  kept.mistaken = play.mistakes > 0;
  // This looks at the board as it stands: a number entered and deleted again, with no mark or note
  // left, does not set changed.
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    if (play.hint_numbers[p]) kept.hinted = true;
    if ((!play.puzzle.given(p) && play.puzzle.get(p)) || play.puzzle.marked(p)) kept.changed = true;
  }
  if (!play.game.notes().empty()) kept.changed = true;
  return kept;
}

std::string date_text(int32_t day, const std::function<const char*(const char*)>& translate) {
  static const char* const MONTHS[12] = {
      PHRASE("%d January"),   PHRASE("%d February"), PHRASE("%d March"),    PHRASE("%d April"),
      PHRASE("%d May"),       PHRASE("%d June"),     PHRASE("%d July"),     PHRASE("%d August"),
      PHRASE("%d September"), PHRASE("%d October"),  PHRASE("%d November"), PHRASE("%d December")};
  const std::string text = format_day(day);  // YYYY-MM-DD
  // Month and day are taken from the end of the text, so a longer year would not shift them. In a
  // text of 10 characters the month is at index 5 and 6 and the day at 8 and 9; month 3 picks
  // MONTHS[2].
  const std::size_t end = text.size();
  const int month = std::stoi(text.substr(end - 5, 2));
  const int mday = std::stoi(text.substr(end - 2, 2));
  return formatted(translate(MONTHS[month - 1]), mday);
}

BoardController::BoardController(PlayState& play, const SetupData& setup, Translate translate,
                                 Waiting waiting)
    : play(play),
      setup(setup),
      translation(std::move(translate)),
      waiting(std::move(waiting)),
      shown_seconds(0),
      rated(0),
      solution{},
      new_best(false) {}

// Until this is called with statistics, count() does nothing and the game plays on without them.
void BoardController::count_in(StatsLink link) { stats = std::move(link); }

// Runs count on the statistics and compares their text before and after, so that the changed
// callback is called when something really differs and not for each key press.
template <typename Count>
void BoardController::count(Count count) {
  if (!stats.stats) return;
  const std::string before = stats.stats->text();
  count(*stats.stats);
  if (stats.changed && stats.stats->text() != before) stats.changed();
}

void BoardController::game_changed(bool changed) {
  if (changed) count([](ZiforaPlugin::Statistics& s) { s.changed(); });
}

// While a new puzzle is awaited, keys are ignored. On a solved board OK asks for a new puzzle, and
// other keys change nothing but still lead to a repaint.
BoardAction BoardController::key(BoardKey key, uint64_t now) {
  // There is no board to play on until the new puzzle has been made.
  if (waiting()) return BoardAction::NONE;
  if (play.solved) {
    if (key == BoardKey::OK) return BoardAction::NEW_PUZZLE;
  } else {
    switch (key) {
      case BoardKey::UP:
      case BoardKey::DOWN:
      case BoardKey::LEFT:
      case BoardKey::RIGHT:
        move(key);
        break;
      case BoardKey::OK:
      case BoardKey::OTHER:
        return BoardAction::NONE;
      case BoardKey::RED: {
        const bool changed = play.game.enter_next(play.curr, setup.remove_notes != 0);
        game_changed(changed);
        // The mistake is judged by the number now in the cell, so this must follow the entry.
        if (changed) count_mistake(play.curr);
        break;
      }
      case BoardKey::GREEN:
        game_changed(play.game.toggle_mark(play.curr));
        break;
      case BoardKey::YELLOW: {
        const Zifora::Pos next = play.puzzle.next_free(play.curr);
        // The cursor stays where it is when next_free runs past the last cell.
        if (next <= Zifora::Pos::last()) play.curr = next;
        break;
      }
      case BoardKey::INFO:
        command(GameCommand::NOTES_MODE, now);
        break;
      case BoardKey::UNDO:
        command(GameCommand::UNDO, now);
        break;
      case BoardKey::REDO:
        command(GameCommand::REDO, now);
        break;
      case BoardKey::HINT:
        hint_key();
        break;
      default: {
        // The keys without a case of their own are taken as numbers by their distance from
        // DIGIT_0, so the number keys must follow each other in BoardKey: DIGIT_0 + 7 gives 7. A
        // new kind of key needs its own case above, or it would be entered as a number.
        const bool changed = number_key(unsigned(int(key) - int(BoardKey::DIGIT_0)));
        game_changed(changed);
        // In notes mode the key changed a note, not the cell's number, so there is no mistake to
        // count.
        if (changed && !play.notes_mode) count_mistake(play.curr);
        break;
      }
    }
  }
  // This also runs on a board solved earlier, where it builds the congratulation again after
  // painted() has cleared it.
  check_solved(now);
  return BoardAction::PAINT;
}

// The cursor stops at the board's edges.
void BoardController::move(BoardKey key) {
  // The row and column checks are needed because cells are numbered through the whole grid: left
  // from cell 9 would otherwise land on cell 8, at the end of the row above.
  Zifora::Pos& curr = play.curr;
  switch (key) {
    case BoardKey::UP:
      if (curr.row() > 0) curr = curr - 9;
      break;
    case BoardKey::DOWN:
      if (curr.row() < 8) curr = curr + 9;
      break;
    case BoardKey::LEFT:
      if (curr.col() > 0) curr = curr - 1;
      break;
    case BoardKey::RIGHT:
      if (curr.col() < 8) curr = curr + 1;
      break;
    default:
      break;
  }
}

// Returns whether the game changed, which key() passes on to the statistics. In notes mode 0
// clears all notes of the cell and another number switches its note on or off.
bool BoardController::number_key(unsigned number) {
  const Zifora::Pos curr = play.curr;
  if (!play.notes_mode) return play.game.enter(curr, number, setup.remove_notes != 0);
  if (number == 0) return play.game.clear_notes(curr);
  return play.game.toggle_note(curr, number);
}

void BoardController::command(GameCommand command, uint64_t now) {
  // The solved board stays as it is; only Reset and notes mode still act.
  if (play.solved && command != GameCommand::RESET && command != GameCommand::NOTES_MODE) return;
  switch (command) {
    case GameCommand::UNDO:
      play.game.undo();
      break;
    case GameCommand::REDO:
      play.game.redo();
      break;
    case GameCommand::FILL_NOTES:
      game_changed(play.game.fill_notes());
      break;
    case GameCommand::CLEAR_NOTES:
      game_changed(play.game.clear_all_notes());
      break;
    case GameCommand::RESET:
      game_changed(play.game.reset(setup.clear_marks != 0));
      // The solved flag is dropped only if the reset really left the puzzle unsolved.
      if (!play.puzzle.solved()) play.solved = false;
      break;
    case GameCommand::HINT:
      // key() has its own check for waiting and for a solved board, but a command can arrive
      // without passing through it, so both are repeated here.
      if (waiting()) return;
      hint_key();
      check_solved(now);
      break;
    case GameCommand::NOTES_MODE:
      play.notes_mode = !play.notes_mode;
      break;
  }
}

// Joins the numbers and the notes into one text that serves as the hint's stamp. When a move
// alters the text, hint_shown() turns false without anyone dropping the hint, and going back to
// the same position shows it again.
std::string BoardController::board_text() const {
  char notes[ZiforaPlugin::NOTES_TEXT_MAX + 1];
  ZiforaPlugin::write_notes(play.game.notes(), notes);
  return std::string(play.puzzle.get_dump()) + "/" + notes;
}

bool BoardController::hint_shown() const {
  return hint.kind != BoardHint::NONE && hint_board == board_text();
}

// With notes, the hint is the ladder's next step; without notes, it is the
// next step that places a number.
void BoardController::hint_key() {
  if (hint_shown() && hint.kind == BoardHint::WRONG_NUMBER) {
    // Pressed again, the key removes the wrong number.
    game_changed(play.game.enter(hint.wrong_cell, 0, false));
    hint = BoardHint();
    return;
  }
  if (hint_shown() && hint.kind == BoardHint::STEP) {
    // The second press carries out the step. The placed digits are recorded per cell so that
    // state() can show them as certain, and the hint is cleared last because the loop still reads
    // its actions.
    apply_board_hint(hint, play.game, setup.remove_notes != 0);
    for (int i = 0; i < hint.action_count; ++i)
      if (hint.actions[i].place) play.hint_numbers[hint.actions[i].cell] = hint.actions[i].digit;
    hint = BoardHint();
    game_changed(true);
    return;
  }
  const ZiforaPlugin::Notes& notes = play.game.notes();
  // Empty notes are passed as null, which selects the search for a step that places a number.
  hint = find_board_hint(play.puzzle, notes.empty() ? nullptr : &notes);
  hint_board = board_text();
  // The hint counts as used when it is found; the press that applies it is not counted again.
  if (hint.kind == BoardHint::STEP || hint.kind == BoardHint::WRONG_NUMBER)
    count([](ZiforaPlugin::Statistics& s) { s.hint_used(); });
  if (hint.kind == BoardHint::WRONG_NUMBER) play.curr = hint.wrong_cell;
}

void BoardController::check_solved(uint64_t now) {
  if (!play.puzzle.solved()) {
    // An unsolved board also forgets the best time, so that a later solve does not announce an old
    // one.
    new_best = false;
    play.solved = false;
    return;
  }
  // The game is marked solved before the statistics hear of it, so that the
  // game file they write first already says so.
  play.solved = true;
  count([&](ZiforaPlugin::Statistics& s) {
    const ZiforaPlugin::Statistics::Solved solved =
        s.solved(play.time.seconds(now), stats.today ? stats.today() : 0);
    // A solve that is not counted leaves new_best alone, so the message built again on a later key
    // press still mentions the best time.
    if (solved.counted) new_best = solved.new_best;
  });
  congratulate(now);
}

void BoardController::congratulate(uint64_t now) {
  message = translate(PHRASE("Congratulations!\nPress OK to start a new puzzle"));
  // The time is added to the message only when the player sees the clock, while a new best time is
  // announced either way.
  if (time_shown)
    message +=
        "\n" + formatted(translate(PHRASE("Solved in %s")), play_time_text(play.time, now).c_str());
  if (new_best) message += std::string("\n") + translate(PHRASE("A new best time!"));
}

// A board that was already solved when opened gets its message here, without another report to the
// statistics.
void BoardController::opened(uint64_t now) {
  if (play.solved) congratulate(now);
}

// Any number that is not a given, any mark or any note counts as progress. Numbers placed by a
// hint count too, as they are not givens.
bool BoardController::game_in_progress() const {
  if (play.solved || play.puzzle.solved()) return false;
  if (!play.game.notes().empty()) return true;
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if ((!play.puzzle.given(p) && play.puzzle.get(p)) || play.puzzle.marked(p)) return true;
  return false;
}

// The clock runs while the board is shown and unsolved. It is stopped by the puzzle's own state,
// not by play.solved.
void BoardController::track_time(bool board_shown, uint64_t now) {
  if (board_shown && !play.puzzle.solved())
    play.time.start(now);
  else
    play.time.stop(now);
}

// Rates the puzzle and stores its solution on the first call for these givens; later calls return
// the stored rating. The solution is zeroed first so that no digit of the previous puzzle can
// remain.
int BoardController::puzzle_difficulty() {
  const std::string givens = stats_givens(play.puzzle);
  if (givens != rated_givens) {
    rated_givens = givens;
    solution = {};
    rated = rated_difficulty(play.puzzle, solution.data());
  }
  return rated;
}

bool BoardController::wrong_number(Zifora::Pos pos) {
  // Called for its side effect: it brings solution up to date with the puzzle. A 0 there means the
  // digit is unknown, and then no number is called wrong. With 5 in the solution, an entered 7 is
  // wrong, while an empty cell or a given is not.
  puzzle_difficulty();
  const unsigned number = play.puzzle.get(pos);
  return solution[pos] && !play.puzzle.given(pos) && number && number != solution[pos];
}

// Each wrong entry counts, even a second one in the same cell, and removing the number does not
// lower the count.
void BoardController::count_mistake(Zifora::Pos pos) {
  if (!wrong_number(pos)) return;
  ++play.mistakes;
  count([](ZiforaPlugin::Statistics& s) { s.mistake(); });
}

// The status line shows notes mode and the playing time, then the puzzle's
// difficulty, or what a hint says while the hint is shown.
BoardState BoardController::state(uint64_t now) {
  BoardState state;
  // The cells are filled first, because the steps below correct their flags and read their
  // numbers.
  set_cells(state, play.puzzle);
  // A number a hint placed is certain.
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if (play.hint_numbers[p] && state.cells[p].number == play.hint_numbers[p])
      state.cells[p].ambiguous = false;
  // With the solution known, a number that is not the solution's is an error too.
  if (setup.mark_errors == MARK_SOLUTION)
    for (unsigned p = 0; p < Zifora::SDIM; ++p)
      if (wrong_number(p)) state.cells[p].error = true;
  state.cursor = play.curr;
  // A message of the moment wins over the message about waiting for a new puzzle.
  state.message = !message.empty() ? message : waiting() ? translate(PHRASE("Generating…")) : "";
  set_key_help(state);
  state.digits_left = digits_left(state.cells);
  state.mark_errors = setup.mark_errors != 0;
  state.mark_ambiguous = setup.mark_ambiguous != 0;
  state.show_possibles_pattern = setup.show_possibles_pattern != 0;
  state.transparency = setup.used_transparency();
  // A cell's notes win over its possible numbers shown as digits.
  const ZiforaPlugin::Notes& notes = play.game.notes();
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    if (state.cells[p].number) continue;
    state.small_digits[p] = notes.get(p);
    if (state.small_digits[p] || !setup.show_possibles_digits) continue;
    state.small_digits[p] = state.cells[p].possible;
    state.possible_digits[p] = true;
  }
  state.notes_mode = play.notes_mode;
  if (setup.highlight) state.highlight = state.cells[play.curr].number;
  // Kept for clock_moved(), which asks for a repaint once the seconds differ from these.
  shown_seconds = play.time.seconds(now);
  const std::string time = play_time_text(play.time, now);
  state.status = play.notes_mode ? std::string(translate(PHRASE("Notes"))) + "   " + time : time;
  if (setup.mark_errors == MARK_SOLUTION)
    add_status(state, formatted(translate(PHRASE("Mistakes: %u")), unsigned(play.mistakes)));
  if (hint_shown()) {
    // The step's digits are shown in its cells, in place of the notes there.
    state.hinted = hint.resting | hint.changed;
    state.hint_changes = hint.changed;
    for (unsigned p = 0; p < Zifora::SDIM; ++p) {
      if (!state.hinted[p] || state.cells[p].number) continue;
      // The removed digits are put among the small digits as well, so a digit the step rules out
      // is still in its cell, and removed_digits tells it apart.
      state.small_digits[p] = hint.digits[p] | hint.removed[p];
      state.removed_digits[p] = hint.removed[p];
      state.possible_digits[p] = false;
    }
    add_status(state, hint_text(hint.text, translation));
  } else if (const int difficulty = puzzle_difficulty()) {
    const char* band = translate(DIFFICULTY_NAMES[difficulty]);
    const int32_t day = daily_puzzle() ? stats.stats->game_day() : NO_DAY;
    // Without a known day for the game, or without a clock for today, the daily puzzle is called
    // today's; its date appears only when both are known and differ.
    if (daily_puzzle() && (day == NO_DAY || !stats.today || day == stats.today()))
      add_status(state, formatted(translate(PHRASE("Today's puzzle · %s")), band));
    else if (daily_puzzle())
      add_status(state, formatted(translate(PHRASE("Puzzle of %s · %s")),
                                  date_text(day, translation).c_str(), band));
    else
      add_status(state, std::string(translate(PHRASE("Difficulty"))) + ": " + band);
  }
  return state;
}

// Blue opens the command menu whatever the board does. The other colour keys
// act unless a new puzzle is being made or the board stays locked after this
// state is painted; on a locked board, OK starts a new puzzle.
void BoardController::set_key_help(BoardState& state) const {
  static const char* const KEY_PHRASES[KEY_COLOURS] = {PHRASE("Try a number"), PHRASE("Mark"),
                                                       PHRASE("Jump"), "Commands"};
  const bool locked = play.solved;
  const bool playing = !waiting() && !locked;
  for (int k = 0; k < KEY_COLOURS; k++)
    state.key_labels[k] = playing || k == KEY_BLUE ? translate(KEY_PHRASES[k]) : "";
  if (locked) state.ok_label = std::string("OK: ") + translate(PHRASE("New puzzle"));
}

// The statistics may still hold the previous game, as count_new_game() skips an empty board, so
// the givens are compared as well as the line.
bool BoardController::daily_puzzle() {
  return stats.stats && stats.stats->game_line() == ZiforaPlugin::StatsLine::DAILY &&
         stats.stats->playing(stats_givens(play.puzzle));
}

// A message lasts for one painting, so this must come after state() has copied it.
void BoardController::painted() { message.clear(); }

bool BoardController::clock_moved(uint64_t now) const {
  return time_shown && play.time.seconds(now) != shown_seconds;
}

}  // namespace ZiforaPlugin
