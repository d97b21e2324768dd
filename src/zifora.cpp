/*
 * zifora.cpp: Number Place puzzles for VDR
 *
 * See the file COPYING for licence information.
 */

#include "zifora.h"

#include <cstring>

#include "menu.h"
#include "setup.h"

namespace ZiforaPlugin {

static const char *VERSION = "0.2.1";
static const char *DESCRIPTION = "Zifora - generate and solve Number Place puzzles";
static const char *MAINMENUENTRY = "Zifora";

constexpr unsigned START_POS = 40;  // the centre cell

namespace {
const char HOLD_OPTION[] = "--hold-generation=";
}  // namespace

Plugin::Plugin() : source(setup) {}

Plugin::~Plugin() = default;

const char* Plugin::Version() { return VERSION; }

const char* Plugin::Description() { return translate(DESCRIPTION); }

const char* Plugin::CommandLineHelp() {
  return "  --hold-generation=FILE  for tests: while FILE exists, a puzzle of a chosen\n"
         "                          difficulty is never ready\n";
}

bool Plugin::ProcessArgs(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], HOLD_OPTION, sizeof HOLD_OPTION - 1) != 0) return false;
    source.hold_while_present(argv[i] + sizeof HOLD_OPTION - 1);
  }
  return true;
}

bool Plugin::Start() {
  // Hand-edited settings may lie outside the page's bounds: they are used clamped.
  source.generate(session.puzzle);
  session.curr = START_POS;
  return true;
}

void Plugin::Stop() { source.stop(); }

const char* Plugin::MainMenuEntry() { return translate(MAINMENUENTRY); }

cOsdObject* Plugin::MainMenuAction() { return new Menu(this, setup, session, source); }

cMenuSetupPage* Plugin::SetupMenu() { return new SetupPage(setup); }

bool Plugin::SetupParse(const char* Name, const char* Value) { return setup.parse(Name, Value); }

}  // namespace ZiforaPlugin

VDRPLUGINCREATOR(ZiforaPlugin::Plugin);  // the factory VDR looks up by name
