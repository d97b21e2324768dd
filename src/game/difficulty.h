// The difficulty of the setting: puzzles of a difficulty and the difficulty
// of any puzzle, by the rating engine. Plain C++: no VDR header, so the unit
// tests reach it.
#ifndef ZIFORA_DIFFICULTY_H
#define ZIFORA_DIFFICULTY_H

#include <atomic>
#include <cstdint>

#include "engine/puzzle.h"

namespace ZiforaPlugin {

// The values of the setting: 0 by the count of givens, 1..5 easy .. extreme.
constexpr int DIFFICULTIES = 6;
// Their phrases, by value.
extern const char* const DIFFICULTY_NAMES[DIFFICULTIES];

// A puzzle of difficulty 1..5 into givens, at the count of givens that suits
// it; the same seed gives the same puzzle. False once abandon is true, which
// it checks often. Safe on any thread.
bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens);

// The difficulty 1..5 of the puzzle's givens; 0 when they have no single solution.
int rated_difficulty(const Zifora::Puzzle& puzzle);
// The same, and the solution into solution (81 numbers) when there is one.
int rated_difficulty(const Zifora::Puzzle& puzzle, uint8_t* solution);

}  // namespace ZiforaPlugin

#endif
