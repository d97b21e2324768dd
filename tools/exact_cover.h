// An exact-cover search (dancing links) over the cells, rows, columns and
// regions: the tool's answer when the engine's search runs too long.
#ifndef ZIFORA_TOOLS_EXACT_COVER_H
#define ZIFORA_TOOLS_EXACT_COVER_H

#include <string>

namespace Zifora {
namespace Tool {

// The number of solutions of 81 cells ('1'..'9', anything else empty), as
// far as limit; the first one found, as 81 digits, goes into first.
unsigned long count_by_exact_cover(const std::string& cells, unsigned long limit,
                                   std::string& first);

}  // namespace Tool
}  // namespace Zifora

#endif
