// Generation allocates nothing: every allocation of the test program is
// counted by the replaced global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/band_generator.h"
#include "engine/puzzle.h"
#include "engine/random.h"
#include "engine/rating.h"
#include "game/game.h"

namespace {
std::atomic<unsigned long> heap_allocations{0};
}

// The allocations are std::malloc's; GCC cannot see that new and delete match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
void* counted(std::size_t size) {
  ++heap_allocations;
  return std::malloc(size ? size : 1);
}
void* counted_or_throw(std::size_t size) {
  if (void* p = counted(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted_or_throw(size); }
void* operator new[](std::size_t size) { return counted_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(GeneratorHeap, GenerationAllocatesNothing) {
  Zifora::Random random(1);
  Zifora::Puzzle puzzle(nullptr);
  unsigned long before = heap_allocations;
  for (unsigned count : {23u, 26u, 36u, 81u})
    for (bool symmetric : {true, false}) puzzle.generate(count, symmetric, random);
  EXPECT_EQ(heap_allocations - before, 0u);
  puzzle.get_dump();  // the text buffers of the puzzle and its givens count
  EXPECT_EQ(heap_allocations - before, 2u);
}

// Rating, hints and generation by band neither.
TEST(GeneratorHeap, RatingAndBandsAllocateNothing) {
  const char* puzzle =
      "...136...............8.941.....5.....8...3..152....8.4..2...6....3......1.6397..2";
  uint8_t cells[81];
  for (int c = 0; c < 81; ++c) cells[c] = puzzle[c] == '.' ? 0 : uint8_t(puzzle[c] - '0');
  Zifora::Numbers out;
  unsigned long before = heap_allocations;
  Zifora::Rating rating = Zifora::rate(cells);
  Zifora::Hint hint = Zifora::find_hint(cells, cells, nullptr);
  for (int b = 0; b < Zifora::BANDS; ++b)
    EXPECT_TRUE(Zifora::generate_in_band(Zifora::Band(b), 0, true, 7, nullptr, out));
  EXPECT_EQ(heap_allocations - before, 0u);
  EXPECT_EQ(rating.hardest, Zifora::Technique::FORCING_CHAIN);
  EXPECT_EQ(hint.result, Zifora::HintResult::STEP);
}

// The undo history is allocated with the game; changes, undo and redo
// allocate nothing however long the game.
TEST(GameHeap, ChangesUndoAndRedoAllocateNothing) {
  Zifora::Random random(2);
  Zifora::Puzzle puzzle(36, true, random);
  ZiforaPlugin::Game game(puzzle);
  unsigned long before = heap_allocations;
  for (unsigned k = 0; k < 20000; ++k) {
    const Zifora::Pos pos = k % Zifora::SDIM;
    game.enter_next(pos, true);
    game.toggle_note(pos, k % 9 + 1);
    game.toggle_mark(pos);
    if (k % 500 == 0) game.fill_notes();
    if (k % 7 == 0) game.undo();
    if (k % 11 == 0) game.redo();
  }
  while (game.undo()) {}
  game.reset(true);
  game.start();
  EXPECT_EQ(heap_allocations - before, 0u);
}

}  // namespace
