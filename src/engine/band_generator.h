// Puzzles of a chosen band: random full grids are emptied while the
// solution stays unique, then changed a few givens at a time until the
// rating falls in the band. Each call has its own random state, so calls
// may run on several threads at once.
#ifndef ZIFORA_BAND_GENERATOR_H
#define ZIFORA_BAND_GENERATOR_H

#include <atomic>
#include <cstdint>

#include "engine/puzzle.h"
#include "engine/step.h"

namespace Zifora {

/// Returns the count of givens that generate_in_band() picks for a band.
unsigned band_givens(Band band, bool symmetric);

/// Writes into out a puzzle of the band with exactly givens givens
/// (band_givens() for 0): the givens as numbers, 0 elsewhere. With
/// symmetric, the givens are symmetric about the centre. The same arguments
/// give the same puzzle. Returns false, with out unchanged, when abandon
/// (if not null) becomes true, after seconds seconds, or after attempts
/// attempts (0 means no limit for either). A budget of attempts ends at the
/// same point on every machine, a budget of seconds does not.
bool generate_in_band(Band band, unsigned givens, bool symmetric, uint64_t seed,
                      const std::atomic<bool>* abandon, Numbers& out, double seconds = 0,
                      unsigned long attempts = 0);

}  // namespace Zifora

#endif
