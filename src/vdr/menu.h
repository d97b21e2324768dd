// The game screen: the board OSD, its keys, its one open child menu and the
// commands of the command menu.
#ifndef ZIFORA_MENU_H
#define ZIFORA_MENU_H

#include "boardstate.h"
#include "commands.h"
#include "difficulty.h"
#include "generation.h"
#include "host.h"
#include "layout.h"
#include "painter.h"
#include "session.h"
#include "setupdata.h"

namespace ZiforaPlugin {

class Menu : public cOsdObject {
 public:
  Menu(cPlugin* plugin, const SetupData& setup, Session& session, PuzzleSource& source);
  ~Menu() override;
  void Show() override;
  eOSState ProcessKey(eKeys key) override;
  // An open child menu is polled as VDR polls its own menus (with kNone
  // about once a second, at once on a key), so an idle one is not redrawn
  // all the time; the board itself is polled fast and paints only on change.
  bool NeedsFastResponse() override;

 private:
  // What is open instead of the board.
  enum class Child { NONE, COMMANDS, LIST, SETUP };

  const Style& style() const;
  void open_board();
  BoardState board_state() const;
  // The difficulty of the puzzle's givens, rated once for each new puzzle.
  int puzzle_difficulty() const;
  // Whether the hint found last still fits the board.
  bool hint_shown() const;
  // The puzzle and the notes as text: a hint fits while they stay the same.
  std::string board_text() const;
  // First press: find and show the next step; second: apply it.
  void hint_key();
  void paint();
  void close_osd();
  void open_child(Child kind, cOsdMenu* menu);
  void close_child();
  eOSState board_key(eKeys key);
  eOSState child_key(eKeys key);
  // Runs a command of the command menu: osContinue shows the board again,
  // osUnknown means a child menu is open now.
  eOSState run(Command command);
  eOSState idle();
  // Counts the playing time while the board is shown and not solved.
  void track_time();
  // A number key: a number, or in notes mode a note (0 clears the notes).
  void number_key(unsigned number);
  void check_solved();
  void show_trouble(const char* message);

  cPlugin* plugin;
  const SetupData& setup;
  Session& session;
  PuzzleSource& source;
  cOsd* osd;
  Painter painter;
  Layout layout;  // relative to the OSD's corner
  int osd_size_state;
  unsigned session_version;
  const char* message;
  cString solved_message;
  uint32_t shown_seconds;  // the playing time the status line shows
  bool puzzle_solved;
  BoardHint hint;
  std::string hint_board;  // board_text() when the hint was found
  mutable std::string rated_givens;
  mutable int rated;
  Child child_kind;
  cOsdMenu* child;
  cString list_file;
};

}  // namespace ZiforaPlugin

#endif
