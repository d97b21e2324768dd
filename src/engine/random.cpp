/*
 * Joins two draws of std::random_device into one 64-bit seed.
 */
#include "engine/random.h"

#include <random>

namespace Zifora {

uint64_t fresh_seed() {
  std::random_device device;
  return uint64_t(device()) << 32 ^ device();
}

}  // namespace Zifora
