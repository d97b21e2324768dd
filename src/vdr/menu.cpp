#include "vdr/menu.h"

#include "game/daily.h"
#include "vdr/gamestore.h"
#include "vdr/i18n.h"
#include "vdr/keyspage.h"
#include "vdr/list.h"
#include "vdr/statsmenu.h"
#include "vdr/statsstore.h"

namespace ZiforaPlugin {

namespace {

// Returns the board's key for one of VDR's keys. A held arrow, FastRew or
// FastFwd repeats its key; other keys count only when pressed.
BoardKey board_key_of(eKeys key) {
  const bool repeated = key & k_Repeat;
  switch (int(key) & ~k_Repeat) {
    case kUp:
      return BoardKey::UP;
    case kDown:
      return BoardKey::DOWN;
    case kLeft:
      return BoardKey::LEFT;
    case kRight:
      return BoardKey::RIGHT;
    case kFastRew:
      return BoardKey::UNDO;
    case kFastFwd:
      return BoardKey::REDO;
  }
  if (repeated) return BoardKey::OTHER;
  switch (int(key)) {
    case kOk:
      return BoardKey::OK;
    case kRed:
      return BoardKey::RED;
    case kGreen:
      return BoardKey::GREEN;
    case kYellow:
      return BoardKey::YELLOW;
    case kInfo:
      return BoardKey::INFO;
    case kNext:
      return BoardKey::HINT;
  }
  if (key >= k0 && key <= k9) return digit_key(unsigned(key - k0));
  return BoardKey::OTHER;
}
}  // namespace

Menu::Menu(cPlugin* plugin, const SetupData& setup, Session& session, PuzzleSource& source)
    : cOsdObject(true),
      plugin(plugin),
      setup(setup),
      session(session),
      source(source),
      osd(nullptr),
      shown_style(style_of(setup.look)),
      unshown(false),
      unshown_told(false),
      osd_size_state(0),
      session_version(session.version),
      controller(session, setup, translate, [&source] { return source.waiting(); }),
      child_kind(Child::NONE),
      child(nullptr),
      list_file(config_file_path("zifora-list")) {
  cOsdProvider::OsdSizeChanged(osd_size_state);
  StatsLink link;
  link.stats = &session.stats;
  // A solve goes into the game file first; other counts need no order of writes.
  link.changed = [&session] {
    if (session.solved)
      save_both(session);
    else
      save_stats(session);
  };
  link.today = ZiforaPlugin::local_today;
  controller.count_in(std::move(link));
}

Menu::~Menu() {
  delete child;
  delete osd;
  cString trouble;
  {
    cMutexLock lock(&session.mutex);
    session.status.clear();
    session.message.clear();
    controller.track_time(false, cTimeMs::Now());
    // An empty board waiting for its puzzle is not a game to keep.
    if (!source.waiting()) trouble = save_game(session);
  }
  if (*trouble) tell_player(trouble, true);
}

void Menu::Show() {
  cString notice, stats_notice;
  bool stats_error = false;
  {
    cMutexLock lock(&session.mutex);
    notice = session.file_notice;
    session.file_notice = cString();
    stats_notice = take_stats_notice(session, stats_error);
  }
  // The notices come before the board opens, since VDR's message line needs
  // the screen to itself.
  if (*notice) tell_player(notice, false);
  if (*stats_notice) tell_player(stats_notice, stats_error);
  {
    cMutexLock lock(&session.mutex);
    if (source.update(session.puzzle)) start_game(session);
    open_board();
    controller.track_time(osd && !child, cTimeMs::Now());
  }
  tell_if_unshown();
}

// Asks for the ways to show the board one by one, best first. If the output
// takes none, the player is told and the board stays shut.
void Menu::open_board() {
  const Style& look = style_of(setup.look);
  const bool true_colour = look.true_colour && cOsdProvider::SupportsTrueColor();
  controller.show_time(look.extras);
  for (const BoardPlan& plan : board_plans(screen_geometry(), look.extras, true_colour)) {
    osd = open_osd(plan.osd.x, plan.osd.y);
    if (!osd) break;
    tArea areas[Painter::MOST_AREAS];
    const int count = Painter::areas(plan, areas);
    if (osd->CanHandleAreas(areas, count) == oeOk && osd->SetAreas(areas, count) == oeOk) {
      layout = plan.layout;
      shown_style = look;
      shown_style.extras = plan.extras;
      unshown = false;
      session_version = session.version;
      controller.opened(cTimeMs::Now());
      paint();
      return;
    }
    delete osd;
    osd = nullptr;
  }
  unshown = true;
  unshown_told = false;
  session.status.clear();
  session.message.clear();
}

// Called outside the session's lock, since VDR's message line waits a while in
// the main thread.
void Menu::tell_if_unshown() {
  if (!unshown || unshown_told) return;
  unshown_told = true;
  tell_player(tr("The board cannot be shown on this screen"), true);
}

void Menu::paint() {
  const BoardState state = controller.state(cTimeMs::Now());
  session.status = state.status;
  session.message = state.message;
  if (painter.paint(osd, layout, shown_style, state)) controller.painted();
}

void Menu::close_osd() {
  if (!osd) return;
  osd->Flush();
  delete osd;
  osd = nullptr;
}

void Menu::open_child(Child kind, cOsdMenu* menu) {
  child_kind = kind;
  child = menu;
  child->Display();
}

void Menu::close_child() {
  delete child;
  child = nullptr;
  child_kind = Child::NONE;
}

bool Menu::NeedsFastResponse() {
  return child ? child->NeedsFastResponse() : cOsdObject::NeedsFastResponse();
}

eOSState Menu::ProcessKey(eKeys key) {
  eOSState state;
  cString trouble, stats_trouble;
  bool stats_error = false;
  {
    cMutexLock lock(&session.mutex);
    state = child ? child_key(key) : board_key(key);
    controller.track_time(osd && !child, cTimeMs::Now());
    // Closing the screen writes the game anyway.
    if (state != osEnd && !source.waiting()) trouble = save_game_if_due(session);
    // A game file write made together with the statistics' write failed.
    if (state != osEnd && !*trouble && *session.file_notice) {
      trouble = session.file_notice;
      session.file_notice = cString();
    }
    if (state != osEnd) stats_trouble = take_stats_notice(session, stats_error);
  }
  if (*trouble) show_trouble(trouble);
  if (*stats_trouble) show_trouble(stats_trouble, stats_error);
  if (state != osEnd) tell_if_unshown();
  return state;
}

// VDR's message line needs the screen to itself, so the board makes way for it.
void Menu::show_trouble(const char* message, bool error) {
  const bool board_shown = osd != nullptr;
  close_osd();
  tell_player(message, error);
  cMutexLock lock(&session.mutex);
  if (board_shown) open_board();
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
      if (zifora && confirm_discard()) {
        session.puzzle = Zifora::Puzzle(zifora);
        start_game(session);
        source.forget();
      }
      break;
    }
    case Child::SETUP:
      if (key == kOk) Setup.Save();
      break;
    case Child::KEYS:
    case Child::STATISTICS:
    case Child::NONE:
      break;
  }
  close_child();
  open_board();
  return osContinue;
}

// Asks VDR's own question on its message line. SVDRP may use the session in
// the meantime, so its lock is released while the player answers.
bool Menu::confirm_discard() {
  if (!controller.game_in_progress()) return true;
  session.mutex.Unlock();
  const bool yes = Interface->Confirm(tr("Discard the game in progress?"));
  session.mutex.Lock();
  return yes;
}

eOSState Menu::run(Command command) {
  switch (command) {
    case Command::GENERATE:
      if (!confirm_discard()) return osContinue;
      source.generate(session.puzzle);
      start_game(session);
      return osContinue;
    case Command::DAILY:
      if (!confirm_discard()) return osContinue;
      {
        const int32_t today = ZiforaPlugin::local_today();
        session.puzzle = Zifora::Puzzle(ZiforaPlugin::daily_puzzle(today).get_dump());
        start_game(session, today);
      }
      source.forget();
      return osContinue;
    case Command::STATISTICS:
      close_osd();
      open_child(Child::STATISTICS, new StatsMenu(session.stats, ZiforaPlugin::local_today()));
      return osUnknown;
    case Command::LOAD:
      close_osd();
      open_child(Child::LIST, new ListMenu(list_file, nullptr));
      return osUnknown;
    case Command::SAVE:
      close_osd();
      open_child(Child::LIST, new ListMenu(list_file, session.puzzle.get_dump()));
      return osUnknown;
    case Command::RESET:
      if (!confirm_discard()) return osContinue;
      controller.command(GameCommand::RESET, cTimeMs::Now());
      return osContinue;
    case Command::HINT:
      controller.command(GameCommand::HINT, cTimeMs::Now());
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
      controller.command(GameCommand::UNDO, cTimeMs::Now());
      return osContinue;
    case Command::REDO:
      controller.command(GameCommand::REDO, cTimeMs::Now());
      return osContinue;
    case Command::FILL_NOTES:
      controller.command(GameCommand::FILL_NOTES, cTimeMs::Now());
      return osContinue;
    case Command::CLEAR_NOTES:
      controller.command(GameCommand::CLEAR_NOTES, cTimeMs::Now());
      return osContinue;
    case Command::NOTES_MODE:
      controller.command(GameCommand::NOTES_MODE, cTimeMs::Now());
      return osContinue;
    case Command::KEYS:
      close_osd();
      open_child(Child::KEYS, new_keys_page(session.notes_mode));
      return osUnknown;
    case Command::NONE:
      break;
  }
  return osContinue;
}

// Draws nothing unless the screen or the session changed since the last
// paint. A puzzle made in the background arrives here.
eOSState Menu::idle() {
  if (source.update(session.puzzle)) {
    start_game(session);
    ++session.version;
  }
  // VDR tells only once it has both the new screen size and the new OSD area.
  if (cOsdProvider::OsdSizeChanged(osd_size_state) && (osd || unshown)) {
    close_osd();
    open_board();
  } else if (session.version != session_version ||
             (osd && controller.clock_moved(cTimeMs::Now()))) {
    // The status line's clock repaints at most once a second.
    session_version = session.version;
    paint();
  }
  return osContinue;
}

eOSState Menu::board_key(eKeys key) {
  // VDR polls a fast-response object with kNone, which is not a key press.
  if (key == kNone) return idle();
  if (key == kBack) return osEnd;
  // Nothing is played blind: every key but Back tells the player why again.
  if (unshown) {
    unshown_told = false;
    return osContinue;
  }
  if (key == kBlue) {
    close_osd();
    open_child(Child::COMMANDS, new CommandMenu(session.notes_mode));
    return osContinue;
  }
  const uint64_t now = cTimeMs::Now();
  switch (controller.key(board_key_of(key), now)) {
    case BoardAction::NONE:
      return osContinue;
    case BoardAction::NEW_PUZZLE:
      run(Command::GENERATE);
      controller.check_solved(now);
      break;
    case BoardAction::PAINT:
      break;
  }
  paint();
  return osContinue;
}

}  // namespace ZiforaPlugin
