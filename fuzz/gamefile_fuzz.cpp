// The game file reader takes any bytes; what it accepts writes back into
// the same text, which reads again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gamefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  Zifora::SavedGame game;
  if (!Zifora::read_game_text(text, size, game)) return 0;
  const std::string written =
      Zifora::write_game_text(game.puzzle, game.notes, game.cursor, game.seconds);
  Zifora::SavedGame again;
  if (!Zifora::read_game_text(written.data(), written.size(), again)) std::abort();
  if (Zifora::write_game_text(again.puzzle, again.notes, again.cursor, again.seconds) != written)
    std::abort();
  // Only the givens-only puzzle line may differ from the input.
  if (written.size() == size && written != std::string(text, size)) std::abort();
  return 0;
}
