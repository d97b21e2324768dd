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

#include "notes.h"
#include "puzzle.h"

namespace Zifora {

// A game file is never longer than this; a longer one is damaged.
constexpr std::size_t GAME_FILE_MAX = 2048;

struct SavedGame {
  Puzzle puzzle;
  Notes notes;
  Pos cursor = 40;
  uint32_t seconds = 0;
};

std::string write_game_text(const Puzzle& puzzle, const Notes& notes, Pos cursor, uint32_t seconds);

// Reads exactly the form write_game_text writes (the puzzle line may also
// hold the givens alone); false and game unchanged for anything else.
bool read_game_text(const char* text, std::size_t size, SavedGame& game);

enum class GameFileStatus { READ, MISSING, DAMAGED };

// DAMAGED also for a file that exists but cannot be read; error then says why.
GameFileStatus read_game_file(const char* path, SavedGame& game, std::string& error);

// Writes a new file beside path, flushed to the disk, then renames it over
// path: on failure the old file stays as it was, the new one is removed and
// error says what failed.
bool write_game_file(const char* path, const std::string& text, std::string& error);

// Renames path to path + ".damaged" (or ".damaged-2", "-3" ... when taken);
// false when that fails. aside is the new name.
bool keep_aside(const char* path, std::string& aside, std::string& error);

}  // namespace Zifora

#endif
