#include "menu.h"

#include "gamestore.h"
#include "list.h"

namespace ZiforaPlugin {

namespace {
// No list file when VDR cannot make the plugin's configuration directory:
// AddDirectory would otherwise place it in VDR's working directory.
cString list_file_path(cPlugin* plugin) {
  const char* dir = cPlugin::ConfigDirectory(plugin->Name());
  return dir ? AddDirectory(dir, "zifora-list") : cString();
}
}  // namespace

Menu::Menu(cPlugin* plugin, const SetupData& setup, Session& session, PuzzleSource& source)
    : cOsdObject(true),
      plugin(plugin),
      setup(setup),
      session(session),
      source(source),
      osd(NULL),
      osd_size_state(0),
      session_version(session.version),
      message(NULL),
      shown_seconds(0),
      puzzle_solved(false),
      rated(0),
      child_kind(Child::NONE),
      child(NULL),
      list_file(list_file_path(plugin)) {
  cOsdProvider::OsdSizeChanged(osd_size_state);
}

Menu::~Menu() {
  delete child;
  delete osd;
  cString trouble;
  {
    cMutexLock lock(&session.mutex);
    session.time.stop(cTimeMs::Now());
    // An empty board waiting for its puzzle is no game to keep.
    if (!source.waiting()) trouble = save_game(session);
  }
  if (*trouble) tell_player(trouble, true);
}

const Style& Menu::style() const { return style_of(setup.look); }

int Menu::puzzle_difficulty() const {
  std::string givens(Zifora::SDIM, '0');
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if (session.puzzle.given(p)) givens[p] = char('0' + session.puzzle.get(p));
  if (givens != rated_givens) {
    rated_givens = givens;
    rated = rated_difficulty(session.puzzle);
  }
  return rated;
}

std::string Menu::board_text() const {
  char notes[Zifora::NOTES_TEXT_MAX + 1];
  Zifora::write_notes(session.game.notes(), notes);
  return std::string(session.puzzle.get_dump()) + "/" + notes;
}

bool Menu::hint_shown() const { return hint.kind != BoardHint::NONE && hint_board == board_text(); }

// With notes the step is the ladder's next one, without them the next that
// places a number.
void Menu::hint_key() {
  if (hint_shown() && hint.kind == BoardHint::STEP) {
    apply_board_hint(hint, session.game, setup.remove_notes != 0);
    hint = BoardHint();
    return;
  }
  const Zifora::Notes& notes = session.game.notes();
  hint = find_board_hint(session.puzzle, notes.empty() ? nullptr : &notes);
  hint_board = board_text();
  if (hint.kind == BoardHint::WRONG_NUMBER) session.curr = hint.wrong_cell;
}

// The status line: notes mode and the playing time, then the puzzle's
// difficulty, or what a hint says while it is shown.
BoardState Menu::board_state() const {
  BoardState state;
  state.puzzle = &session.puzzle;
  state.cursor = session.curr;
  // A message of the moment wins over the wait for a new puzzle.
  state.message = message ? message : source.waiting() ? translate("Generating…") : nullptr;
  state.mark_errors = setup.mark_errors != 0;
  state.mark_ambiguous = setup.mark_ambiguous != 0;
  state.show_possibles_pattern = setup.show_possibles_pattern != 0;
  state.transparency = setup.used_transparency();
  // A cell's notes win over its possible numbers as digits.
  const Zifora::Notes& notes = session.game.notes();
  for (unsigned p = 0; p <= Zifora::Pos::last(); ++p) {
    if (session.puzzle.get(p)) continue;
    state.small_digits[p] = notes.get(p);
    if (state.small_digits[p] || !setup.show_possibles_digits) continue;
    for (unsigned n = 1; n <= 9; ++n)
      if (session.puzzle.possible_number(p, n)) state.small_digits[p] |= uint16_t(1u << n);
    state.possible_digits[p] = true;
  }
  state.notes_mode = session.notes_mode;
  if (setup.highlight) state.highlight = session.puzzle.get(session.curr);
  char time[Zifora::PLAY_TIME_TEXT];
  Zifora::format_play_time(session.time.seconds(cTimeMs::Now()), time);
  state.status = session.notes_mode ? std::string(translate("Notes")) + "   " + time : time;
  if (hint_shown()) {
    state.hinted = hint.cells;
    if (hint.phrase)
      add_status(state, *cString::sprintf(translate(hint.phrase), hint.first, hint.second));
  } else if (const int difficulty = puzzle_difficulty()) {
    add_status(state, std::string(translate("Difficulty")) + ": " +
                          translate(DIFFICULTY_NAMES[difficulty]));
  }
  return state;
}

void Menu::Show() {
  cString notice;
  {
    cMutexLock lock(&session.mutex);
    notice = session.file_notice;
    session.file_notice = cString();
  }
  // Before the board opens: VDR's message line needs the screen to itself.
  if (*notice) tell_player(notice, false);
  cMutexLock lock(&session.mutex);
  if (source.update(session.puzzle)) session.new_game();
  open_board();
  track_time();
}

void Menu::open_board() {
  const Style& look = style();
  const Layout on_screen = make_layout(screen_geometry(), look.extras);
  // The OSD starts where the board and its lines do; a true-colour area is
  // drawn into relative to its own corner, a palette area relative to the OSD's.
  const Rect whole = on_screen.whole();
  layout = on_screen.moved(-whole.x, -whole.y);
  osd = open_osd(whole.x, whole.y);
  if (!osd) return;
  tArea areas[3];
  int count = Painter::areas(layout, look, false, areas);
  if (look.true_colour && cOsdProvider::SupportsTrueColor()) {
    tArea one[1];
    const int n = Painter::areas(layout, look, true, one);
    if (osd->CanHandleAreas(one, n) == oeOk) {
      areas[0] = one[0];
      count = n;
    }
  }
  // Without its areas the OSD cannot be painted; the screen then runs blind.
  if (osd->SetAreas(areas, count) != oeOk) {
    delete osd;
    osd = NULL;
    return;
  }
  session_version = session.version;
  paint();
}

void Menu::paint() {
  shown_seconds = session.time.seconds(cTimeMs::Now());
  if (!painter.paint(osd, layout, style(), board_state())) return;
  // The message is shown once; the lock after solving lasts while it is shown.
  if (message)
    message = NULL;
  else
    puzzle_solved = false;
}

void Menu::close_osd() {
  if (!osd) return;
  osd->Flush();
  delete osd;
  osd = NULL;
}

void Menu::open_child(Child kind, cOsdMenu* menu) {
  child_kind = kind;
  child = menu;
  child->Display();
}

void Menu::close_child() {
  delete child;
  child = NULL;
  child_kind = Child::NONE;
}

bool Menu::NeedsFastResponse() {
  return child ? child->NeedsFastResponse() : cOsdObject::NeedsFastResponse();
}

eOSState Menu::ProcessKey(eKeys key) {
  eOSState state;
  cString trouble;
  {
    cMutexLock lock(&session.mutex);
    state = child ? child_key(key) : board_key(key);
    track_time();
    // Closing writes the game anyway.
    if (state != osEnd && !source.waiting()) trouble = save_game_if_due(session);
  }
  if (*trouble) show_trouble(trouble);
  return state;
}

// VDR's message line needs the screen to itself: the board makes way for it.
void Menu::show_trouble(const char* message) {
  const bool board_shown = osd != NULL;
  close_osd();
  tell_player(message, true);
  cMutexLock lock(&session.mutex);
  if (board_shown) open_board();
}

void Menu::track_time() {
  const uint64_t now = cTimeMs::Now();
  if (osd && !child && !session.puzzle.solved())
    session.time.start(now);
  else
    session.time.stop(now);
}

eOSState Menu::child_key(eKeys key) {
  eOSState state = child->ProcessKey(key);
  if (state != osBack) return state;
  switch (child_kind) {
    case Child::COMMANDS: {
      const Command command = static_cast<CommandMenu*>(child)->get_selected_command();
      close_child();
      state = run(command);
      if (state == osContinue) open_board();
      return state == osUnknown ? osContinue : state;
    }
    case Child::LIST: {
      const char* zifora = static_cast<ListMenu*>(child)->get_selected_zifora();
      if (zifora) {
        session.puzzle = Zifora::Puzzle(zifora);
        session.new_game();
        source.forget();
      }
      break;
    }
    case Child::SETUP:
      if (key == kOk) Setup.Save();
      break;
    case Child::NONE:
      break;
  }
  close_child();
  open_board();
  return osContinue;
}

eOSState Menu::run(Command command) {
  switch (command) {
    case Command::GENERATE:
      source.generate(session.puzzle);
      session.new_game();
      return osContinue;
    case Command::LOAD:
      close_osd();
      open_child(Child::LIST, new ListMenu(list_file, NULL));
      return osUnknown;
    case Command::SAVE:
      close_osd();
      open_child(Child::LIST, new ListMenu(list_file, session.puzzle.get_dump()));
      return osUnknown;
    case Command::RESET:
      session.game.reset(setup.clear_marks != 0);
      return osContinue;
    case Command::HINT:
      if (source.waiting()) return osContinue;
      hint_key();
      check_solved();
      return osContinue;
    case Command::SETUP: {
      close_osd();
      cMenuSetupPage* page = plugin->SetupMenu();
      page->SetPlugin(plugin);
      open_child(Child::SETUP, page);
      return osUnknown;
    }
    case Command::EXIT:
      return osEnd;
    case Command::UNDO:
      session.game.undo();
      return osContinue;
    case Command::REDO:
      session.game.redo();
      return osContinue;
    case Command::FILL_NOTES:
      session.game.fill_notes();
      return osContinue;
    case Command::CLEAR_NOTES:
      session.game.clear_all_notes();
      return osContinue;
    case Command::NOTES_MODE:
      session.notes_mode = !session.notes_mode;
      return osContinue;
    case Command::NONE:
      break;
  }
  return osContinue;
}

// Nothing is drawn unless the screen or the session changed since the last
// paint. A puzzle made in the background arrives here.
eOSState Menu::idle() {
  if (source.update(session.puzzle)) {
    session.new_game();
    ++session.version;
  }
  // VDR tells once it has the new screen size and OSD area both.
  if (cOsdProvider::OsdSizeChanged(osd_size_state) && osd) {
    close_osd();
    open_board();
  } else if (session.version != session_version ||
             (style().extras && osd && session.time.seconds(cTimeMs::Now()) != shown_seconds)) {
    // The status line's clock repaints at most once a second.
    session_version = session.version;
    paint();
  }
  return osContinue;
}

eOSState Menu::board_key(eKeys key) {
  // VDR polls a fast-response object with kNone; that is no key press.
  if (key == kNone) return idle();
  if (key == kBack) return osEnd;
  if (key == kBlue) {
    close_osd();
    open_child(Child::COMMANDS, new CommandMenu(session.notes_mode));
    return osContinue;
  }
  // No board to play on until the new puzzle has been made.
  if (source.waiting()) return osContinue;
  Zifora::Puzzle& puzzle = session.puzzle;
  Zifora::Pos& curr = session.curr;
  if (puzzle_solved) {
    if (key == kOk) run(Command::GENERATE);
  } else {
    const unsigned row = curr / 9;
    const unsigned col = curr % 9;
    switch (int(key)) {
      case kUp:
      case kUp | k_Repeat:
        if (row > 0) curr = curr - 9;
        break;
      case kDown:
      case kDown | k_Repeat:
        if (row < 8) curr = curr + 9;
        break;
      case kLeft:
      case kLeft | k_Repeat:
        if (col > 0) curr = curr - 1;
        break;
      case kRight:
      case kRight | k_Repeat:
        if (col < 8) curr = curr + 1;
        break;
      case kRed:
        session.game.enter_next(curr, setup.remove_notes != 0);
        break;
      case kGreen:
        session.game.toggle_mark(curr);
        break;
      case kInfo:
        session.notes_mode = !session.notes_mode;
        break;
      case kFastRew:
      case kFastRew | k_Repeat:
        session.game.undo();
        break;
      case kFastFwd:
      case kFastFwd | k_Repeat:
        session.game.redo();
        break;
      case kYellow: {
        Zifora::Pos next = puzzle.next_free(curr);
        if (next <= Zifora::Pos::last()) curr = next;
        break;
      }
      case kNext:
        hint_key();
        break;
      case k0:
      case k1:
      case k2:
      case k3:
      case k4:
      case k5:
      case k6:
      case k7:
      case k8:
      case k9:
        number_key(key - k0);
        break;
      default:
        return osContinue;
    }
  }
  check_solved();
  paint();
  return osContinue;
}

void Menu::number_key(unsigned number) {
  const Zifora::Pos curr = session.curr;
  if (!session.notes_mode)
    session.game.enter(curr, number, setup.remove_notes != 0);
  else if (number == 0)
    session.game.clear_notes(curr);
  else
    session.game.toggle_note(curr, number);
}

// Where the status line shows the clock, the message says the time too.
void Menu::check_solved() {
  if (!session.puzzle.solved()) return;
  puzzle_solved = true;
  message = translate("Congratulations!\nPress OK to start a new puzzle");
  if (!style().extras) return;
  char time[Zifora::PLAY_TIME_TEXT];
  Zifora::format_play_time(session.time.seconds(cTimeMs::Now()), time);
  solved_message =
      cString::sprintf("%s\n%s", message, *cString::sprintf(translate("Solved in %s"), time));
  message = solved_message;
}

}  // namespace ZiforaPlugin
