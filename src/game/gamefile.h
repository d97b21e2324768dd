// The game kept across VDR restarts in the file "zifora-game": the puzzle
// in its text form (givens, numbers, marks), the notes, the cursor, the
// playing time, whether the player solved it, the mistakes, the numbers
// that hints placed, and the undo history. Plain C++ and POSIX: no VDR header.
//
//   Zifora game 3
//   puzzle <givens>:<numbers>:<marks>
//   notes <81 comma-separated fields, see notes.h>
//   cursor <0..80>
//   time <seconds>
//   solved <0|1>
//   mistakes <count>
//   hints <81 digits: the number a hint placed in each cell, 0 for none>
//   game <identity> <day>
//   history <steps undo can take> <steps redo can take>
//   step <tag before> <tag after> <change> ...   (one line per step, oldest first)
//
// A step's tags are hexadecimal. Each change is ten hexadecimal digits: the
// cell (two), and its state before and after (four each, see game.h). The
// game's identity is hexadecimal (as the statistics name it; 0 if unknown).
// Its day is "-", or, for today's puzzle of a date, that date as YYYY-MM-DD. The
// form "Zifora game 2" has no game line (identity 0, no day). The form
// "Zifora game 1" ends after the time line and is read as unsolved, without
// mistakes, hints or history. Every line ends with a line feed; nothing else
// is accepted.
#ifndef ZIFORA_GAMEFILE_H
#define ZIFORA_GAMEFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <array>
#include <vector>

#include "engine/puzzle.h"
#include "game/history.h"
#include "game/keptfile.h"
#include "game/notes.h"
#include "game/playstate.h"
#include "game/statistics.h"

namespace ZiforaPlugin {

/// The longest game file in bytes; a longer one is damaged.
constexpr std::size_t GAME_FILE_MAX = 1 << 20;

/// A game as the game file holds it.
struct SavedGame {
  Zifora::Puzzle puzzle;
  Notes notes;
  Zifora::Pos cursor = 40;
  uint32_t seconds = 0;
  bool solved = false;
  uint32_t mistakes = 0;
  std::array<uint8_t, Zifora::SDIM> hints{};
  uint64_t id = 0;
  int32_t day = NO_DAY;
  std::vector<SavedStep> steps;  ///< Oldest first.
  std::size_t redo = 0;          ///< How many of the last steps are undone.
};

/// Returns the game of play as the file keeps it, with its playing time at now
/// (milliseconds of the monotonic clock).
SavedGame saved_game(const PlayState& play, uint64_t now);
/// Puts the saved game into play, as the plugin does at its start.
void continue_game(PlayState& play, const SavedGame& saved);

/// Returns the game file's text of a game.
std::string write_game_text(const SavedGame& game);
/// Returns the text of a game that is unsolved, without mistakes, hints or history.
std::string write_game_text(const Zifora::Puzzle& puzzle, const Notes& notes, Zifora::Pos cursor,
                            uint32_t seconds);

/// Reads exactly the form write_game_text() writes, or one of the forms
/// "Zifora game 2" and "Zifora game 1", with a puzzle text as SVDRP's SET
/// takes it (the puzzle line may also hold the givens alone). Givens that
/// break a rule make the text damaged, and so do "solved 1" on an unsolved
/// board and a history that does not lead to the board. Returns false, with
/// game unchanged, for anything else.
bool read_game_text(const char* text, std::size_t size, SavedGame& game);

/// Reads the game file the safe way (keptfile.h); game is set only if the
/// state is READ.
KeptRead read_game_file(const char* path, SavedGame& game);

}  // namespace ZiforaPlugin

#endif
