// The engine's one source of random numbers: xoshiro256** seeded through
// splitmix64, in plain 64-bit integer arithmetic, so a seed gives the same
// numbers on every platform and C library. Each user owns its source and
// passes it on; a source is never shared between threads.
#ifndef ZIFORA_RANDOM_H
#define ZIFORA_RANDOM_H

#include <cstddef>
#include <cstdint>

namespace Zifora {

class Random {
 public:
  /// Starts the sequence of seed: the same seed gives the same numbers.
  explicit Random(uint64_t seed) {
    for (uint64_t& word : state) word = splitmix64(seed);
  }

  /// Returns the next 64 random bits.
  uint64_t next() {
    const uint64_t result = rotate(state[1] * 5, 7) * 9;
    const uint64_t shifted = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= shifted;
    state[3] = rotate(state[3], 45);
    return result;
  }

  /// Returns a number in 0..n-1, each equally likely (0 for n = 0). It is the
  /// high half of a 32-bit draw times n, drawn again when the low half falls
  /// in the 2^32 mod n values that would favour some results.
  uint32_t below(uint32_t n) {
    if (n == 0) return 0;
    uint64_t product = (next() >> 32) * n;
    if (uint32_t(product) < n) {
      const uint32_t rejected = uint32_t(0u - n) % n;
      while (uint32_t(product) < rejected) product = (next() >> 32) * n;
    }
    return uint32_t(product >> 32);
  }

  /// Shuffles count items in place by Fisher-Yates, so that every order is
  /// equally likely.
  template <typename T>
  void shuffle(T* items, size_t count) {
    for (size_t i = count; i > 1; --i) {
      const size_t j = below(uint32_t(i));
      T item = items[i - 1];
      items[i - 1] = items[j];
      items[j] = item;
    }
  }

 private:
  static uint64_t rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  static uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  uint64_t state[4];
};

/// Returns a seed from the system's entropy source, different on every call.
uint64_t fresh_seed();

}  // namespace Zifora

#endif
