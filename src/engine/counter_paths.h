// The counter's propagations side by side: the plain one that every
// processor runs, and the wide one that processors with AVX-512VL run. Tests
// and benches hold one against the other.
#ifndef ZIFORA_COUNTER_PATHS_H
#define ZIFORA_COUNTER_PATHS_H

#include <cstdint>

namespace Zifora {

/// Whether count_solutions() runs the wide propagation on this processor.
bool counter_runs_wide();

/// count_solutions() with the plain propagation and the plain choice of a
/// guess on every processor; the same arguments and results.
unsigned long count_solutions_plain(const uint8_t* cells, unsigned long limit, uint8_t* first,
                                    uint8_t* last, unsigned long* nodes);

}  // namespace Zifora

#endif
