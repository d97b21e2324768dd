// The command menu of the game screen: six entries, each naming a command.
#ifndef ZIFORA_COMMANDS_H
#define ZIFORA_COMMANDS_H

#include "host.h"

namespace ZiforaPlugin {

class Menu;

// One of the game screen's commands.
typedef eOSState (Menu::*MenuCommand)();

class Command : public cOsdItem {
 public:
  Command(const char* text, MenuCommand command);
  ~Command() override;
  MenuCommand get_command() const;

 private:
  MenuCommand command;
};

class CommandMenu : public cOsdMenu {
 public:
  CommandMenu();
  ~CommandMenu() override;
  eOSState ProcessKey(eKeys key) override;
  // The command chosen with OK; null when the menu was left otherwise.
  MenuCommand get_selected_command() const;

 private:
  MenuCommand command;
};

}  // namespace ZiforaPlugin

#endif
