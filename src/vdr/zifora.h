// The plugin object: it owns the settings and the session (the current puzzle
// and the cursor) for as long as VDR runs, and every game screen works on them.
#ifndef ZIFORA_ZIFORA_H
#define ZIFORA_ZIFORA_H

#include "game/setupdata.h"
#include "vdr/generation.h"
#include "vdr/host.h"
#include "vdr/session.h"

namespace ZiforaPlugin {

/// The plugin as VDR loads it; VDR calls its members on the main thread,
/// except SVDRPCommand(), which runs on VDR's SVDRP thread.
class Plugin : public cPlugin {
 public:
  Plugin();
  ~Plugin() override;
  const char* Version() override;
  const char* Description() override;
  const char* CommandLineHelp() override;
  bool ProcessArgs(int argc, char* argv[]) override;
  bool Start() override;
  void Stop() override;
  const char* MainMenuEntry() override;
  cOsdObject* MainMenuAction() override;
  cMenuSetupPage* SetupMenu() override;
  bool SetupParse(const char* Name, const char* Value) override;
  const char** SVDRPHelpPages() override;
  cString SVDRPCommand(const char* Command, const char* Option, int& ReplyCode) override;

 private:
  SetupData setup;
  Session session;
  PuzzleSource source;
};

}  // namespace ZiforaPlugin

#endif
