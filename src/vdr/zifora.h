// The plugin object: owns the settings and the session (the current puzzle
// and the cursor) for as long as VDR runs; every game screen works on these.
#ifndef ZIFORA_ZIFORA_H
#define ZIFORA_ZIFORA_H

#include "game/setupdata.h"
#include "vdr/generation.h"
#include "vdr/host.h"
#include "vdr/session.h"

namespace ZiforaPlugin {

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
