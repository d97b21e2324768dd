/*
 * zifora.cpp: Number Place puzzles for VDR
 *
 * See the file COPYING for licence information.
 */

#include "zifora.h"

#include <strings.h>

#include "gamestore.h"
#include "menu.h"
#include "setup.h"

namespace ZiforaPlugin {

static const char *VERSION = "0.2.1";
static const char *DESCRIPTION = "Zifora - generate and solve Number Place puzzles";
static const char *MAINMENUENTRY = "Zifora";

constexpr unsigned START_POS = 40;  // the centre cell

Plugin::Plugin() = default;

Plugin::~Plugin() = default;

const char* Plugin::Version() { return VERSION; }

const char* Plugin::Description() { return translate(DESCRIPTION); }

bool Plugin::Start() {
  // Set before loading, because Stop() saves to this same path.
  session.game_file = game_file_path();
  if (load_game(session.game_file, session)) return true;
  // Hand-edited settings may lie outside the page's bounds: use them clamped.
  session.puzzle.generate(setup.used_givens_count(), setup.symmetric != 0);
  // Follows the generation, so the game starts from the finished puzzle; a loaded game has
  // returned above and keeps its own state and cursor.
  session.new_game();
  session.curr = START_POS;
  return true;
}

void Plugin::Stop() {
  // NOTES takes the same mutex, so the game cannot be saved while its notes are being read.
  cMutexLock lock(&session.mutex);
  save_game(session.game_file, session);
}

const char* Plugin::MainMenuEntry() { return translate(MAINMENUENTRY); }

cOsdObject* Plugin::MainMenuAction() { return new Menu(this, setup, session); }

cMenuSetupPage* Plugin::SetupMenu() { return new SetupPage(setup); }

bool Plugin::SetupParse(const char* Name, const char* Value) { return setup.parse(Name, Value); }

const char** Plugin::SVDRPHelpPages() {
  // Static, because VDR walks the returned array after this call has ended; the closing NULL tells
  // it where to stop.
  static const char* HELP[] = {
      "NOTES\n"
      "    The player's notes of the current puzzle: 81 comma-separated fields,\n"
      "    row by row, each the ascending digits of a cell's notes or 0.",
      NULL};
  return HELP;
}

cString Plugin::SVDRPCommand(const char* Command, const char* Option, int& ReplyCode) {
  if (strcasecmp(Command, "NOTES") == 0) {
    // An option made of blanks counts as none, so "NOTES" with trailing spaces is still answered.
    if (Option && *skipspace(Option)) {
      ReplyCode = 501;
      return "NOTES takes no parameter";
    }
    // One more than the longest text, for the closing zero.
    char text[Zifora::NOTES_TEXT_MAX + 1];
    cMutexLock lock(&session.mutex);
    Zifora::write_notes(session.game.notes(), text);
    ReplyCode = 900;
    return text;
  }
  // NULL tells VDR that the plugin does not know the command.
  return NULL;
}

}  // namespace ZiforaPlugin

VDRPLUGINCREATOR(ZiforaPlugin::Plugin);  // the factory VDR looks up by name
