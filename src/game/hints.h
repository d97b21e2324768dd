// The plugin's door to the rating engine: puzzles of a difficulty, the
// difficulty of any puzzle, and hints on the player's board, with the
// phrases that name them. Plain C++: no VDR header, so the unit tests reach it.
#ifndef ZIFORA_HINTS_H
#define ZIFORA_HINTS_H

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "engine/step.h"
#include "engine/units.h"
#include "game/game.h"
#include "game/notes.h"

namespace ZiforaPlugin {

// The values of the setting: 0 by the count of givens, 1..5 easy .. extreme.
constexpr int DIFFICULTIES = 6;
// Their phrases, by value.
extern const char* const DIFFICULTY_NAMES[DIFFICULTIES];

// A puzzle of difficulty 1..5 into givens, at the count of givens that suits
// it; the same seed gives the same puzzle. False once abandon is true, which
// it checks often. Safe on any thread.
bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens);

// The difficulty 1..5 of the puzzle's givens; 0 when they have no single solution.
int rated_difficulty(const Zifora::Puzzle& puzzle);
// The same, and the solution into solution (81 numbers) when there is one.
int rated_difficulty(const Zifora::Puzzle& puzzle, uint8_t* solution);

// One change a hint makes: a number placed, or a note removed.
struct HintAction {
  uint8_t cell;
  uint8_t digit;
  bool place;
};

// A text of the status line: a phrase whose %d and %s take, in turn, the
// texts of its parts, each translated on its own ("in row %d" ...); or a
// plain text ("4 7") when there is no phrase.
struct HintText {
  const char* phrase = nullptr;
  std::vector<HintText> parts;
  std::string plain;
};

// The text with every phrase in it translated.
std::string hint_text(const HintText& text,
                      const std::function<const char*(const char*)>& translate);

// What the hint key finds on the player's board.
struct BoardHint {
  enum Kind { NONE, STEP, WRONG_NUMBER, NO_STEP } kind = NONE;
  // The status line's text: the technique with its digits and places.
  HintText text;
  // The cells the step rests on (or the wrong number) and those it changes.
  std::bitset<Zifora::SDIM> resting;
  std::bitset<Zifora::SDIM> changed;
  // In those cells, bit n for digit n: the candidates the step is about, and
  // those it removes.
  std::array<uint16_t, Zifora::SDIM> digits{};
  std::array<uint16_t, Zifora::SDIM> removed{};
  int wrong_cell = -1;
  int action_count = 0;
  HintAction actions[96];
};

// Adds one step of the ladder, found on these candidates (bit n for digit
// n, by cell), to the hint: its cells and digits, and its text in place of
// the hint's.
void describe_step(const Zifora::Step& step, const Zifora::Mask* candidates, BoardHint& hint);

// The hint from the puzzle's current numbers and the player's notes, if
// any (a cell without notes may hold every number its peers allow). With
// null notes the step is one that places a number, found after the
// removals it needs: it shows the cells of them all, and names the hardest
// technique of them with the number placed.
BoardHint find_board_hint(const Zifora::Puzzle& puzzle, const ZiforaPlugin::Notes* notes);

// Places the hint's numbers and takes its removals out of the notes, each a
// change of the game's history.
void apply_board_hint(const BoardHint& hint, ZiforaPlugin::Game& game, bool remove_notes);

}  // namespace ZiforaPlugin

#endif
