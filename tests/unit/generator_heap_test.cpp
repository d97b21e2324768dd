// Generation allocates nothing: every allocation of the test program is
// counted by the replaced global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "puzzle.h"

namespace {
std::atomic<unsigned long> heap_allocations{0};
}

void* operator new(std::size_t size) {
  ++heap_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(GeneratorHeap, GenerationAllocatesNothing) {
  Zifora::Puzzle puzzle(nullptr);
  unsigned long before = heap_allocations;
  for (unsigned count : {26u, 36u, 81u})
    for (bool symmetric : {true, false}) puzzle.generate(count, symmetric);
  EXPECT_EQ(heap_allocations - before, 0u);
  puzzle.get_dump();  // the text buffers of the puzzle and its givens count
  EXPECT_EQ(heap_allocations - before, 2u);
}

}  // namespace
