/*
 * zifora.cpp: Number Place puzzles for VDR
 *
 * See the file COPYING for licence information.
 */

#include "zifora.h"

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
  // Hand-edited settings may lie outside the page's bounds: use them clamped.
  session.puzzle.generate(setup.used_givens_count(), setup.symmetric != 0);
  session.curr = START_POS;
  return true;
}

const char* Plugin::MainMenuEntry() { return translate(MAINMENUENTRY); }

cOsdObject* Plugin::MainMenuAction() { return new Menu(this, setup, session); }

cMenuSetupPage* Plugin::SetupMenu() { return new SetupPage(setup); }

bool Plugin::SetupParse(const char* Name, const char* Value) { return setup.parse(Name, Value); }

}  // namespace ZiforaPlugin

VDRPLUGINCREATOR(ZiforaPlugin::Plugin);  // the factory VDR looks up by name
