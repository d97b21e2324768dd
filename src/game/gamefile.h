// The game kept across VDR restarts in the file "zifora-game": the puzzle
// in its text form (givens, numbers, marks), the notes, the cursor and the
// playing time. Plain C++ and POSIX: no VDR header.
//
//   Zifora game 1
//   puzzle <givens>:<numbers>:<marks>
//   notes <81 comma-separated fields, see notes.h>
//   cursor <0..80>
//   time <seconds>
//
// Every line ends with a line feed; nothing else is accepted.
#ifndef ZIFORA_GAMEFILE_H
#define ZIFORA_GAMEFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/puzzle.h"
#include "game/keptfile.h"
#include "game/notes.h"

namespace ZiforaPlugin {

// A game file is never longer than this; a longer one is damaged.
constexpr std::size_t GAME_FILE_MAX = 2048;

struct SavedGame {
  Zifora::Puzzle puzzle;
  Notes notes;
  Zifora::Pos cursor = 40;
  uint32_t seconds = 0;
};

std::string write_game_text(const Zifora::Puzzle& puzzle, const Notes& notes, Zifora::Pos cursor,
                            uint32_t seconds);

// Reads exactly the form write_game_text writes (the puzzle line may also
// hold the givens alone), with a puzzle text as SET takes it: givens breaking
// a rule make it damaged. False and game unchanged for anything else.
bool read_game_text(const char* text, std::size_t size, SavedGame& game);

// The game file, read the safe way (keptfile.h); game is set only when READ.
KeptRead read_game_file(const char* path, SavedGame& game);

}  // namespace ZiforaPlugin

#endif
