/*
 * Changes the candidate masks of the cells and turns them into text and back. Taking a number from
 * a cell's peers returns a word that records which of them had it; passing that word back with the
 * same cell and number restores exactly those. Reading accepts only what writing produces, so
 * notes survive the round trip unchanged.
 */
#include "game/notes.h"

#include <cstring>

#include "engine/units.h"

namespace ZiforaPlugin {

bool Notes::empty() const {
  for (uint16_t mask : masks)
    if (mask) return false;
  return true;
}

void Notes::clear_all() { std::memset(masks, 0, sizeof masks); }

void Notes::fill(const Zifora::Puzzle& puzzle) {
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    if (puzzle.get(p) != 0) continue;
    uint16_t mask = 0;
    for (unsigned n = 1; n <= Zifora::DIM; ++n)
      if (puzzle.possible_number(p, n)) mask = uint16_t(mask | (1u << n));
    masks[p] = mask;
  }
}

uint32_t Notes::remove_from_peers(Zifora::Pos pos, unsigned number) {
  assert(pos <= Zifora::Pos::last());
  assert(number >= 1 && number <= Zifora::DIM);
  const uint16_t bit = uint16_t(1u << number);
  uint32_t taken = 0;
  for (unsigned k = 0; k < Zifora::UNIT_TABLES.peers[pos].size(); ++k) {
    uint16_t& mask = masks[Zifora::UNIT_TABLES.peers[pos][k]];
    // The bit is recorded before the mask loses it. With 20 peers, k stays below 32 and fits in
    // taken; if only the peers at k = 0 and k = 3 had the number, taken is 9.
    if (mask & bit) taken |= 1u << k;
    mask = uint16_t(mask & ~bit);
  }
  return taken;
}

void Notes::give_back_to_peers(Zifora::Pos pos, unsigned number, uint32_t taken) {
  assert(pos <= Zifora::Pos::last());
  assert(number >= 1 && number <= Zifora::DIM);
  for (unsigned k = 0; k < Zifora::UNIT_TABLES.peers[pos].size(); ++k)
    if ((taken >> k) & 1u) {
      uint16_t& mask = masks[Zifora::UNIT_TABLES.peers[pos][k]];
      mask = uint16_t(mask | (1u << number));
    }
}

bool Notes::operator==(const Notes& other) const {
  return std::memcmp(masks, other.masks, sizeof masks) == 0;
}

std::size_t write_notes(const Notes& notes, char* text) {
  char* out = text;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    if (p) *out++ = ',';
    const uint16_t mask = notes.get(p);
    if (!mask) *out++ = '0';
    for (unsigned n = 1; n <= Zifora::DIM; ++n)
      if ((mask >> n) & 1u) *out++ = char('0' + n);
  }
  *out = '\0';
  return std::size_t(out - text);
}

bool read_notes(const char* text, std::size_t size, Notes& notes) {
  Notes read;
  const char* c = text;
  const char* end = text + size;
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    if (p) {
      if (c == end || *c != ',') return false;
      ++c;
    }
    // A "0" must be the whole field: in "05," the next turn finds 5 instead of a comma and returns
    // false.
    if (c != end && *c == '0') {
      ++c;
      continue;
    }
    unsigned last = 0;
    uint16_t mask = 0;
    while (c != end && *c >= '1' && *c <= '9') {
      const unsigned n = unsigned(*c - '0');
      if (n <= last) return false;  // The digits ascend, each one once.
      mask = uint16_t(mask | (1u << n));
      last = n;
      ++c;
    }
    // An empty field, as between two adjacent commas, is refused, because a cell without notes is
    // written as 0.
    if (!mask) return false;
    read.set(p, mask);
  }
  if (c != end) return false;
  notes = read;
  return true;
}

}  // namespace ZiforaPlugin
