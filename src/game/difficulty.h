// The setting "Difficulty": making puzzles of a difficulty, and rating the
// difficulty of any puzzle with the rating engine. Plain C++: no VDR header, so the unit
// tests reach it.
#ifndef ZIFORA_DIFFICULTY_H
#define ZIFORA_DIFFICULTY_H

#include <atomic>
#include <cstdint>

#include "engine/puzzle.h"

namespace ZiforaPlugin {

/// The number of values of the setting: 0 means by the count of givens, and
/// 1..5 mean easy to extreme.
constexpr int DIFFICULTIES = 6;
/// The phrase of each value, indexed by the value.
extern const char* const DIFFICULTY_NAMES[DIFFICULTIES];

/// Makes a puzzle of difficulty 1..5 into givens, with the count of givens
/// that suits the difficulty; the same seed gives the same puzzle. Returns
/// false once abandon is true, which it checks often. Safe on any thread.
bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens);

/// Returns the difficulty 1..5 of the puzzle's givens, or 0 if they do not
/// have exactly one solution.
int rated_difficulty(const Zifora::Puzzle& puzzle);
/// Does the same and, if there is a single solution, writes it into solution
/// (81 numbers).
int rated_difficulty(const Zifora::Puzzle& puzzle, uint8_t* solution);

}  // namespace ZiforaPlugin

#endif
