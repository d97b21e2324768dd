// Puzzles of a chosen band: random full grids emptied while the solution
// stays unique, then changed a few givens at a time until the rating falls
// in the band. Its own random state: safe to run on several threads.
#ifndef ZIFORA_BAND_GENERATOR_H
#define ZIFORA_BAND_GENERATOR_H

#include <atomic>
#include <cstdint>

#include "engine/puzzle.h"
#include "engine/step.h"

namespace Zifora {

// The count of givens generate_in_band picks for a band.
unsigned band_givens(Band band, bool symmetric);

// A puzzle of the band with exactly givens givens (0: band_givens) into out,
// the givens as numbers and 0 elsewhere; with symmetric, the givens are
// symmetric about the centre. The same arguments give the same puzzle.
// False when abandon (if not null) becomes true, after seconds or after
// attempts attempts (0: no limit); out is then unchanged. A budget of
// attempts ends at the same point on every machine.
bool generate_in_band(Band band, unsigned givens, bool symmetric, uint64_t seed,
                      const std::atomic<bool>* abandon, Numbers& out, double seconds = 0,
                      unsigned long attempts = 0);

}  // namespace Zifora

#endif
