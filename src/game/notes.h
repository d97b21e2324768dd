// The player's candidate notes: for every cell a set of the numbers 1..9.
// Plain C++: no VDR header.
#ifndef ZIFORA_NOTES_H
#define ZIFORA_NOTES_H

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/puzzle.h"

namespace ZiforaPlugin {

/// Bits 1..9 of a cell's notes: bit n for number n; bit 0 is never set.
constexpr uint16_t NOTE_BITS = 0x3FE;

/// The length of the longest notes text: 81 fields of up to 9 digits and 80 commas.
constexpr std::size_t NOTES_TEXT_MAX = 81 * 9 + 80;

/// The notes of all 81 cells; each cell's notes are a mask, bit n for number n.
class Notes {
 public:
  Notes() : masks() {}

  uint16_t get(Zifora::Pos pos) const {
    assert(pos <= Zifora::Pos::last());
    return masks[pos];
  }
  bool has(Zifora::Pos pos, unsigned number) const { return (get(pos) >> number) & 1u; }
  bool any(Zifora::Pos pos) const { return get(pos) != 0; }
  bool empty() const;

  void set(Zifora::Pos pos, uint16_t mask) {
    assert(pos <= Zifora::Pos::last());
    masks[pos] = uint16_t(mask & NOTE_BITS);
  }
  void toggle(Zifora::Pos pos, unsigned number) {
    assert(number >= 1 && number <= Zifora::DIM);
    set(pos, uint16_t(get(pos) ^ (1u << number)));
  }
  void clear(Zifora::Pos pos) { set(pos, 0); }
  void clear_all();
  /// Sets the notes of every empty cell to its possible numbers; the other
  /// cells keep theirs.
  void fill(const Zifora::Puzzle& puzzle);
  /// Takes number out of the notes of the 20 cells that share a unit with pos,
  /// and returns which of them had it: bit k for the k-th peer in ascending order.
  uint32_t remove_from_peers(Zifora::Pos pos, unsigned number);
  /// Puts number back into the notes of the peers of pos that taken names, as
  /// remove_from_peers() returned it.
  void give_back_to_peers(Zifora::Pos pos, unsigned number, uint32_t taken);

  bool operator==(const Notes& other) const;
  bool operator!=(const Notes& other) const { return !(*this == other); }

 private:
  uint16_t masks[Zifora::SDIM];
};

/// Writes the notes' text form into text, NUL-terminated, and returns its
/// length. The form is 81 comma-separated fields, row by row, each the
/// ascending digits of a cell's notes or "0" for none. text must hold at least
/// NOTES_TEXT_MAX + 1 bytes.
std::size_t write_notes(const Notes& notes, char* text);

/// Reads exactly the form write_notes() writes (size bytes; no NUL needed).
/// Returns false, with notes unchanged, for anything else.
bool read_notes(const char* text, std::size_t size, Notes& notes);

}  // namespace ZiforaPlugin

#endif
