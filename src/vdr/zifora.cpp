/*
 * zifora.cpp: Number Place puzzles for VDR
 *
 * See the file COPYING for licence information.
 */

#include "vdr/zifora.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "engine/puzzletext.h"
#include "game/board_controller.h"
#include "game/daily.h"
#include "vdr/gamestore.h"
#include "vdr/i18n.h"
#include "vdr/menu.h"
#include "vdr/setup.h"
#include "vdr/statsstore.h"

namespace ZiforaPlugin {

// VDR's Makefile reads the version from this line as it stands.
// clang-format off
static const char *VERSION = "0.3.1";
// clang-format on
static const char* DESCRIPTION = trNOOP("Zifora - generate and solve Number Place puzzles");
static const char* MAINMENUENTRY = trNOOP("Zifora");

constexpr unsigned START_POS = 40;  // the centre cell

namespace {
const char HOLD_OPTION[] = "--hold-generation=";
const char CLOCK_OPTION[] = "--clock-file=";
}  // namespace

Plugin::Plugin() : source(setup) {}

Plugin::~Plugin() = default;

const char* Plugin::Version() { return VERSION; }

const char* Plugin::Description() { return tr(DESCRIPTION); }

const char* Plugin::CommandLineHelp() {
  return "  --hold-generation=FILE  for tests: while FILE exists, a puzzle of a chosen\n"
         "                          difficulty is never ready\n"
         "  --clock-file=FILE       for tests: while FILE exists, the plugin's clock\n"
         "                          reads the seconds since 1970 it holds\n";
}

bool Plugin::ProcessArgs(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], HOLD_OPTION, sizeof HOLD_OPTION - 1) == 0)
      source.hold_while_present(argv[i] + sizeof HOLD_OPTION - 1);
    else if (std::strncmp(argv[i], CLOCK_OPTION, sizeof CLOCK_OPTION - 1) == 0)
      use_clock_file(argv[i] + sizeof CLOCK_OPTION - 1);
    else
      return false;
  }
  return true;
}

bool Plugin::Start() {
  cMutexLock lock(&session.mutex);
  session.game_file = config_file_path("zifora-game");
  session.stats_file = config_file_path("zifora-stats");
  load_stats(session);
  if (load_game(session)) {
    resume_game(session);
    return true;
  }
  // Hand-edited settings may lie outside the page's bounds: they are used clamped.
  source.generate(session.puzzle);
  session.curr = START_POS;
  start_game(session);
  // A puzzle nobody has played yet is no change the open board writes.
  session.saving.written(session.game.changes());
  return true;
}

void Plugin::Stop() {
  cMutexLock lock(&session.mutex);
  source.stop();
  // An empty board waiting for its puzzle is no game to keep.
  if (!source.waiting()) save_game(session);
  save_stats(session);
  // Nothing is written after this: a board closed later has nothing to add.
  session.game_file = cString();
  session.stats_file = cString();
}

const char* Plugin::MainMenuEntry() { return tr(MAINMENUENTRY); }

cOsdObject* Plugin::MainMenuAction() { return new Menu(this, setup, session, source); }

cMenuSetupPage* Plugin::SetupMenu() { return new SetupPage(setup); }

bool Plugin::SetupParse(const char* Name, const char* Value) { return setup.parse(Name, Value); }

const char** Plugin::SVDRPHelpPages() {
  static const char* pages[] = {
      "GET\n"
      "    The current puzzle in the text form of the list file: the givens,\n"
      "    or givens, numbers and marks joined by ':'.",
      "SET <text>\n"
      "    Make the puzzle of this text form the current one, as loading it\n"
      "    from the list does; an open board shows it at once. Only the\n"
      "    forms GET gives are taken (89 or 269 characters).",
      "NOTES\n"
      "    The player's notes of the current puzzle: 81 comma-separated fields,\n"
      "    row by row, each the ascending digits of a cell's notes or 0.",
      "STATS\n"
      "    The player's statistics: one line a band (easy, medium, hard,\n"
      "    expert, extreme), then daily for today's puzzle, each as\n"
      "    'easy started=12 solved=10 unaided=7 best=184 mean=402 flawless=5':\n"
      "    games started, solved, solved without a hint, the best and the mean\n"
      "    solving time in seconds ('-' before the first solve), and solved\n"
      "    without a hint and without a mistake; daily adds streak=N, the days\n"
      "    in a row solved, before flawless.",
      "STATUS\n"
      "    Five lines: \"cursor N\", the cursor's cell (0 top left, row by row,\n"
      "    to 80); \"status TEXT\", the status line of the board on the\n"
      "    screen (the time, notes mode, a hint's words), empty without one;\n"
      "    \"solved 0|1\", whether the player solved the puzzle (the board then\n"
      "    stays locked until a new one); \"mistakes N\", the numbers entered\n"
      "    that differ from the solution; \"history UNDO REDO\", the steps undo\n"
      "    and redo can take.",
      nullptr};
  return pages;
}

// SVDRP runs in its own thread: the session's lock keeps it apart from the
// game screen, which repaints when it sees the session's version change.
cString Plugin::SVDRPCommand(const char* Command, const char* Option, int& ReplyCode) {
  const std::string option = Option ? Option : "";
  if (strcasecmp(Command, "GET") == 0) {
    if (!option.empty()) {
      ReplyCode = 501;
      return "GET takes no parameter";
    }
    cMutexLock lock(&session.mutex);
    ReplyCode = 900;
    return session.puzzle.get_dump();
  }
  if (strcasecmp(Command, "SET") == 0) {
    if (!Zifora::is_puzzle_text(option)) {
      ReplyCode = 501;
      return "not a puzzle text: 89 or 269 characters of 1-9 and _ in groups of nine joined by +, "
             "grids joined by :, givens breaking no rule";
    }
    cMutexLock lock(&session.mutex);
    session.puzzle = Zifora::Puzzle(option.c_str());
    start_game(session);
    source.forget();
    session.version++;
    ReplyCode = 900;
    return "puzzle set";
  }
  if (strcasecmp(Command, "NOTES") == 0) {
    if (!option.empty()) {
      ReplyCode = 501;
      return "NOTES takes no parameter";
    }
    char text[ZiforaPlugin::NOTES_TEXT_MAX + 1];
    cMutexLock lock(&session.mutex);
    ZiforaPlugin::write_notes(session.game.notes(), text);
    ReplyCode = 900;
    return text;
  }
  if (strcasecmp(Command, "STATS") == 0) {
    if (!option.empty()) {
      ReplyCode = 501;
      return "STATS takes no parameter";
    }
    cMutexLock lock(&session.mutex);
    ReplyCode = 900;
    return cString(session.stats.reply(ZiforaPlugin::local_today()).c_str());
  }
  if (strcasecmp(Command, "STATUS") == 0) {
    if (!option.empty()) {
      ReplyCode = 501;
      return "STATUS takes no parameter";
    }
    cMutexLock lock(&session.mutex);
    ReplyCode = 900;
    return cString::sprintf("cursor %u\nstatus %s\nsolved %d\nmistakes %u\nhistory %zu %zu",
                            unsigned(session.curr), session.status.c_str(), session.solved ? 1 : 0,
                            unsigned(session.mistakes), session.game.undo_steps(),
                            session.game.redo_steps());
  }
  return nullptr;
}

}  // namespace ZiforaPlugin

VDRPLUGINCREATOR(ZiforaPlugin::Plugin);  // the factory VDR looks up by name
