/*
 * zifora.cpp: Number Place puzzles for VDR
 *
 * See the file COPYING for licence information.
 */

#include "vdr/zifora.h"

#include <cstring>
#include <string>

#include "game/board_controller.h"
#include "game/daily.h"
#include "vdr/gamestore.h"
#include "vdr/i18n.h"
#include "vdr/menu.h"
#include "vdr/setup.h"
#include "vdr/statsstore.h"
#include "vdr/svdrp.h"

namespace ZiforaPlugin {

// VDR's Makefile reads the version from this line as it stands.
// clang-format off
static const char *VERSION = "0.4.1";
// clang-format on
static const char* DESCRIPTION = trNOOP("Zifora - generate and solve Number Place puzzles");
static const char* MAINMENUENTRY = trNOOP("Zifora");

constexpr unsigned START_POS = 40;  // The centre cell.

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
  // Hand-edited settings may lie outside the page's bounds; they are used clamped.
  source.generate(session.puzzle);
  session.curr = START_POS;
  start_game(session);
  // A puzzle nobody has played yet is not a change for the open board to write.
  session.saving.written(session.game.changes());
  return true;
}

void Plugin::Stop() {
  cMutexLock lock(&session.mutex);
  source.stop();
  // An empty board waiting for its puzzle is not a game to keep.
  if (!source.waiting()) save_game(session);
  save_stats(session);
  // Nothing is written after this; a board closed later has nothing to add.
  session.game_file = cString();
  session.stats_file = cString();
}

const char* Plugin::MainMenuEntry() { return tr(MAINMENUENTRY); }

cOsdObject* Plugin::MainMenuAction() { return new Menu(this, setup, session, source); }

cMenuSetupPage* Plugin::SetupMenu() { return new SetupPage(setup); }

bool Plugin::SetupParse(const char* Name, const char* Value) { return setup.parse(Name, Value); }

const char** Plugin::SVDRPHelpPages() { return svdrp_help_pages(); }

cString Plugin::SVDRPCommand(const char* Command, const char* Option, int& ReplyCode) {
  return svdrp_command(session, source, Command, Option, ReplyCode);
}

}  // namespace ZiforaPlugin

VDRPLUGINCREATOR(ZiforaPlugin::Plugin);  // The factory VDR looks up by name.
