// The tool's rating output: a puzzle's band, score and hardest technique,
// and its solving path with one step per line.
#ifndef ZIFORA_TOOLS_RATED_H
#define ZIFORA_TOOLS_RATED_H

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/rating.h"

namespace Zifora {
namespace Tool {

/// Returns the band, the score with at most three decimals and the hardest
/// technique, as "hard 3.4 hidden-pair".
std::string format_rating(const Rating& rating);

/// Returns the technique and its actions, as "naked-pair: r1c4-3 r1c5-3".
std::string format_step(const Step& step);

/// Writes the solving path of a puzzle (81 numbers 0..9) to out, one step
/// per line, and returns the counter's verdict. Only a puzzle with one
/// solution has a path.
Verdict write_steps(const uint8_t* cells, std::ostream& out);

}  // namespace Tool
}  // namespace Zifora

#endif
