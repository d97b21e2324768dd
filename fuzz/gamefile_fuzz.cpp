// The game file reader takes any bytes; what it accepts writes back into
// the same text, which reads again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/gamefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  ZiforaPlugin::SavedGame game;
  if (!ZiforaPlugin::read_game_text(text, size, game)) return 0;
  const std::string written = ZiforaPlugin::write_game_text(game);
  ZiforaPlugin::SavedGame again;
  if (!ZiforaPlugin::read_game_text(written.data(), written.size(), again)) std::abort();
  if (ZiforaPlugin::write_game_text(again) != written) std::abort();
  // Only the givens-only puzzle line, the first form's missing lines and
  // short tags may differ from the input.
  if (written.size() == size && written != std::string(text, size)) std::abort();
  return 0;
}
