// One step of a logical solution: the technique, the cells it rests on and
// what it does (numbers placed, candidates removed); the techniques and the
// bands (the ladder's table of them: ladder.h).
#ifndef ZIFORA_STEP_H
#define ZIFORA_STEP_H

#include <cstdint>

namespace Zifora {

// The ladder, easiest first.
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

enum class Band : uint8_t { EASY, MEDIUM, HARD, EXPERT, EXTREME };
constexpr int BANDS = 5;

const char* band_name(Band b);
// False for an unknown name.
bool band_from_name(const char* name, Band& band);

struct Action {
  uint8_t cell;
  uint8_t digit;
  bool place;  // false: the digit is removed from the cell's candidates
};

struct Step {
  static constexpr int MAX_CELLS = 32;
  static constexpr int MAX_ACTIONS = 96;

  Technique technique = Technique::GUESS;
  // The unit of a hidden single, an intersection (pointing: the box;
  // claiming: the row or column) or a subset: rows 0-8, columns 9-17,
  // boxes 18-26; -1 for none.
  int8_t unit = -1;
  uint8_t digit = 0;  // the digit of a single-digit technique, 0 for none
  uint8_t cell_count = 0;
  uint8_t action_count = 0;
  uint8_t cells[MAX_CELLS];
  Action actions[MAX_ACTIONS];

  void clear(Technique t) {
    technique = t;
    unit = -1;
    digit = 0;
    cell_count = action_count = 0;
  }
  void add_cell(int c) {
    if (cell_count < MAX_CELLS) cells[cell_count++] = uint8_t(c);
  }
  void add_action(int c, int d, bool place) {
    if (action_count < MAX_ACTIONS) actions[action_count++] = {uint8_t(c), uint8_t(d), place};
  }
};

}  // namespace Zifora

#endif
