// The tool's rating output: a puzzle's band, score and hardest technique,
// and its solving path one step per line.
#ifndef ZIFORA_TOOLS_RATED_H
#define ZIFORA_TOOLS_RATED_H

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/rating.h"

namespace Zifora {
namespace Tool {

// "hard 3.4 hidden-pair": the score with three decimals at most.
std::string format_rating(const Rating& rating);

// "naked-pair: r1c4-3 r1c5-3": the technique and its actions.
std::string format_step(const Step& step);

// Writes the path of 81 cells one step per line; the verdict of the counter.
Verdict write_steps(const uint8_t* cells, std::ostream& out);

}  // namespace Tool
}  // namespace Zifora

#endif
