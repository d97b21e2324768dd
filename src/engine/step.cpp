/*
 * Turns bands into names and back through one table.
 */
#include "engine/step.h"

#include <cstring>

namespace Zifora {

namespace {

// Must keep the order of Band, whose values index it.
constexpr const char* BAND_NAMES[BANDS] = {"easy", "medium", "hard", "expert", "extreme"};

}  // namespace

const char* band_name(Band b) { return BAND_NAMES[int(b)]; }

bool band_from_name(const char* name, Band& band) {
  for (int b = 0; b < BANDS; ++b)
    if (std::strcmp(name, BAND_NAMES[b]) == 0) {
      band = Band(b);
      return true;
    }
  return false;
}

}  // namespace Zifora
