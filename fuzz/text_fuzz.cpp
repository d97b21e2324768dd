// The text readers take any bytes; what get_dump writes reads back into the
// same text, and so does a text that reads strictly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/puzzle.h"
#include "engine/puzzletext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy

  Zifora::Numbers grid(text.c_str());
  std::string grid_dump = grid.get_dump();
  if (grid_dump.size() != 89) std::abort();
  Zifora::Numbers grid_again(grid_dump.c_str());
  if (grid_dump != grid_again.get_dump()) std::abort();

  Zifora::Puzzle puzzle(text.c_str());
  std::string dump = puzzle.get_dump();
  if (dump.size() != 89 && dump.size() != 269) std::abort();
  Zifora::Puzzle again(dump.c_str());
  if (dump != again.get_dump()) std::abort();
  for (unsigned p = 0; p < Zifora::SDIM; ++p)
    if (again.get(p) != puzzle.get(p) || again.given(p) != puzzle.given(p) ||
        again.error(p) != puzzle.error(p) || again.numbers_count(p) != puzzle.numbers_count(p))
      std::abort();
  if (again.next_free(Zifora::Pos::last()) != puzzle.next_free(Zifora::Pos::last())) std::abort();

  // A text that reads strictly is one the plugin writes.
  Zifora::PuzzleGrids grids;
  if (Zifora::read_puzzle_text(text.data(), text.size(), grids)) {
    const std::string written = text.size() == Zifora::GRID_TEXT_LENGTH
                                    ? std::string(puzzle.get_dump())
                                    : Zifora::full_puzzle_text(puzzle);
    if (written != text) std::abort();
  }
  return 0;
}
