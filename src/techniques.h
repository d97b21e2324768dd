// The techniques of the ladder. Each finds the first instance that makes
// progress on the board and describes it in step (without applying it);
// false when the technique finds nothing.
#ifndef ZIFORA_TECHNIQUES_H
#define ZIFORA_TECHNIQUES_H

#include "candidates.h"
#include "step.h"

namespace Zifora {

// Singles: a digit with one place left in a region (or a row or column), a
// cell with one candidate left.
bool find_hidden_single(const Candidates& board, bool in_region, Step& step);
bool find_naked_single(const Candidates& board, Step& step);

// A digit of a region confined to one line (pointing), or of a line to one
// region (claiming).
bool find_pointing(const Candidates& board, Step& step);
bool find_claiming(const Candidates& board, Step& step);

// n cells of a unit holding n digits between them (naked), or n digits of a
// unit with only n places (hidden); n 2..4.
bool find_naked_subset(const Candidates& board, int size, Step& step);
bool find_hidden_subset(const Candidates& board, int size, Step& step);

// X-wing (2), swordfish (3), jellyfish (4): a digit in n lines confined to n
// cross lines.
bool find_fish(const Candidates& board, int size, Step& step);

bool find_xy_wing(const Candidates& board, Step& step);
bool find_xyz_wing(const Candidates& board, Step& step);

// Chains of one digit (x-chains, the chains of simple colouring).
bool find_x_chain(const Candidates& board, Step& step);
// Alternating inference chains over candidates of any digit and cell.
bool find_aic(const Candidates& board, Step& step);
// A candidate whose placement leads by singles to a contradiction.
bool find_forcing_chain(const Candidates& board, Step& step);

// Settles singles on a copy of the board from its current state; false on
// a contradiction. Used by forcing chains.
bool propagate_singles(Candidates& board);

}  // namespace Zifora

#endif
