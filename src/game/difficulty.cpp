/*
 * Translates between the setting's difficulties 1 to 5 and the engine's bands, which are numbered
 * one lower, both when making a puzzle and when rating one.
 */
#include "game/difficulty.h"

#include "engine/band_generator.h"
#include "engine/phrases.h"
#include "engine/rating.h"

namespace ZiforaPlugin {

const char* const DIFFICULTY_NAMES[DIFFICULTIES] = {PHRASE("by givens count"), PHRASE("easy"),
                                                    PHRASE("medium"),          PHRASE("hard"),
                                                    PHRASE("expert"),          PHRASE("extreme")};

bool generate_of_difficulty(int difficulty, bool symmetric, uint64_t seed,
                            const std::atomic<bool>& abandon, Zifora::Numbers& givens) {
  // Difficulty 0 has no band, so callers must not pass it.
  return Zifora::generate_in_band(Zifora::Band(difficulty - 1), 0, symmetric, seed, &abandon,
                                  givens);
}

int rated_difficulty(const Zifora::Puzzle& puzzle) {
  uint8_t solution[Zifora::SDIM];
  return rated_difficulty(puzzle, solution);
}

int rated_difficulty(const Zifora::Puzzle& puzzle, uint8_t* solution) {
  uint8_t givens[Zifora::SDIM];
  // The player's own numbers are left out, so the rating stays the same during play.
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    givens[p] = puzzle.given(p) ? uint8_t(puzzle.get(p)) : 0;
  const Zifora::Rating rating = Zifora::rate(givens);
  // On this path solution is left untouched, so a caller that reads it must have filled it
  // beforehand.
  if (rating.verdict != Zifora::Verdict::ONE) return 0;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) solution[p] = rating.solution[p];
  return int(rating.band) + 1;
}

}  // namespace ZiforaPlugin
