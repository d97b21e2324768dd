// One step of a logical solution: the technique, the cells it rests on and
// what it does (numbers placed, candidates removed). Also the techniques and
// the bands; the ladder's table of them is in ladder.h.
#ifndef ZIFORA_STEP_H
#define ZIFORA_STEP_H

#include <cstdint>

namespace Zifora {

/// The techniques of the ladder, easiest first.
enum class Technique : uint8_t {
  HIDDEN_SINGLE_REGION,
  HIDDEN_SINGLE_LINE,
  NAKED_SINGLE,
  POINTING,
  CLAIMING,
  NAKED_PAIR,
  X_WING,
  HIDDEN_PAIR,
  NAKED_TRIPLE,
  SWORDFISH,
  HIDDEN_TRIPLE,
  XY_WING,
  XYZ_WING,
  NAKED_QUAD,
  JELLYFISH,
  HIDDEN_QUAD,
  X_CHAIN,
  AIC,
  FORCING_CHAIN,
  GUESS,
};
constexpr int TECHNIQUES = int(Technique::GUESS) + 1;

/// The bands of difficulty, easiest first.
enum class Band : uint8_t { EASY, MEDIUM, HARD, EXPERT, EXTREME };
constexpr int BANDS = 5;

/// Returns the band's name: "easy", "medium", "hard", "expert" or "extreme".
const char* band_name(Band b);
/// Sets band to the band of that name; false for an unknown name, with band
/// unchanged.
bool band_from_name(const char* name, Band& band);

/// One thing a step does to one cell.
struct Action {
  uint8_t cell;
  uint8_t digit;
  bool place;  ///< True to place digit in the cell, false to remove it from the candidates.
};

struct Step {
  static constexpr int MAX_CELLS = 32;
  static constexpr int MAX_ACTIONS = 96;

  Technique technique = Technique::GUESS;
  /// The unit of a hidden single, an intersection (for pointing the box,
  /// for claiming the row or column) or a subset: rows 0-8, columns 9-17,
  /// boxes 18-26; -1 for none.
  int8_t unit = -1;
  uint8_t digit = 0;  ///< The digit of a single-digit technique, 0 for none.
  uint8_t cell_count = 0;
  uint8_t action_count = 0;
  uint8_t cells[MAX_CELLS];     ///< The cells the step rests on; cell_count of them.
  Action actions[MAX_ACTIONS];  ///< What the step does; action_count of them.

  /// Empties the step and sets its technique.
  void clear(Technique t) {
    technique = t;
    unit = -1;
    digit = 0;
    cell_count = action_count = 0;
  }
  /// Adds a cell the step rests on; ignored once MAX_CELLS are held.
  void add_cell(int c) {
    if (cell_count < MAX_CELLS) cells[cell_count++] = uint8_t(c);
  }
  /// Adds an action; ignored once MAX_ACTIONS are held.
  void add_action(int c, int d, bool place) {
    if (action_count < MAX_ACTIONS) actions[action_count++] = {uint8_t(c), uint8_t(d), place};
  }
};

}  // namespace Zifora

#endif
