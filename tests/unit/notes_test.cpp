/*
 * Tests pencil marks kept as one bit mask per cell, and their text form. The first group edits
 * single cells, fills empty cells from a puzzle, and takes a number from the peers of a cell and
 * hands it back, which works only with the mask the removal returned. The second group writes
 * notes as 81 comma-separated fields, reads them back, and checks that text of any other shape is
 * refused without touching the notes already there.
 */
#include "game/notes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/units.h"

using Zifora::Pos;
using Zifora::Puzzle;
using ZiforaPlugin::Notes;

namespace {

// A fixed puzzle: the first row holds 1..5, the centre cell a given 9.
Puzzle sample_puzzle() {
  std::string givens(81, '_');
  givens[40] = '9';
  Puzzle puzzle(givens.c_str());
  for (unsigned n = 1; n <= 5; ++n) puzzle.set(n - 1, n);
  return puzzle;
}

TEST(Notes, ToggleClearAndAny) {
  Notes notes;
  EXPECT_TRUE(notes.empty());
  notes.toggle(10, 3);
  notes.toggle(10, 9);
  // Bit n stands for number n, so bit 0 is not used: numbers 3 and 9 give 8 + 512 = 520.
  EXPECT_EQ(notes.get(10), (1u << 3) | (1u << 9));
  EXPECT_TRUE(notes.has(10, 3) && notes.any(10) && !notes.any(11));
  notes.toggle(10, 3);
  EXPECT_EQ(notes.get(10), 1u << 9);
  notes.clear(10);
  EXPECT_TRUE(notes.empty());
}

TEST(Notes, FillGivesEveryEmptyCellItsPossibleNumbersAndKeepsTheOthers) {
  const Puzzle puzzle = sample_puzzle();
  Notes notes;
  notes.set(0, 1u << 7);  // a filled cell keeps its notes
  notes.fill(puzzle);
  for (unsigned p = 0; p < Zifora::SDIM; ++p) {
    SCOPED_TRACE(p);
    for (unsigned n = 1; n <= 9; ++n) {
      // Cell 0 holds a 1 in the puzzle and keeps its 7. The other filled cells started without
      // notes and must get none; empty cells get exactly the numbers the puzzle allows.
      const bool expected = p == 0 ? n == 7 : puzzle.get(p) == 0 && puzzle.possible_number(p, n);
      EXPECT_EQ(notes.has(p, n), expected) << n;
    }
  }
}

TEST(Notes, RemoveFromPeersTouchesExactlyTheRowColumnAndRegion) {
  // Two corners, the centre, and cell 23 in row 2, column 5, where row and column differ so that
  // mixing them up would show.
  for (unsigned cell : {0u, 40u, 80u, 23u}) {
    SCOPED_TRACE(cell);
    Notes notes;
    for (unsigned p = 0; p < Zifora::SDIM; ++p) notes.set(p, ZiforaPlugin::NOTE_BITS);
    notes.remove_from_peers(cell, 4);
    for (unsigned p = 0; p < Zifora::SDIM; ++p) {
      const Pos pos(p), at(cell);
      // The cell itself is not its own peer and keeps the number.
      const bool peer = p != cell && (pos.row() == at.row() || pos.col() == at.col() ||
                                      pos.region() == at.region());
      EXPECT_EQ(notes.get(p), peer ? ZiforaPlugin::NOTE_BITS & ~(1u << 4) : ZiforaPlugin::NOTE_BITS)
          << p;
    }
  }
}

// Only the peers that had the number are named, and only they get it back.
TEST(Notes, RemoveFromPeersNamesWhatItTookAndGiveBackReturnsJustThat) {
  Notes notes;
  // Odd cells hold only a 4 and even ones only a 6, so removing 4 takes something from some peers
  // and nothing from others.
  for (unsigned p = 0; p < Zifora::SDIM; ++p) notes.set(p, p % 2 ? 1u << 4 : 1u << 6);
  const Notes before = notes;
  const uint32_t taken = notes.remove_from_peers(30, 4);
  const auto& peers = Zifora::UNIT_TABLES.peers[30];
  for (unsigned k = 0; k < peers.size(); ++k) {
    SCOPED_TRACE(unsigned(peers[k]));
    // Bit k of the mask means the k-th entry in the peer list, not cell k. Here it must be set
    // exactly for odd peers.
    EXPECT_EQ((taken >> k) & 1u, peers[k] % 2u);
    EXPECT_FALSE(notes.has(peers[k], 4));
  }
  // No bit may be set beyond the end of the peer list.
  EXPECT_EQ(taken >> peers.size(), 0u);
  notes.give_back_to_peers(30, 4, taken);
  EXPECT_TRUE(notes == before);
  // With an empty mask nothing is given back, although 4 would be missing from the even peers.
  notes.give_back_to_peers(30, 4, 0);
  EXPECT_TRUE(notes == before);
}

TEST(NotesText, WritesFieldsAndReadsThemBack) {
  Notes notes;
  notes.set(0, (1u << 1) | (1u << 5) | (1u << 9));
  notes.set(80, ZiforaPlugin::NOTE_BITS);
  // The extra byte is for the terminating NUL, which the returned size does not count.
  char text[ZiforaPlugin::NOTES_TEXT_MAX + 1];
  const std::size_t size = ZiforaPlugin::write_notes(notes, text);
  std::string expected = "159";
  for (int k = 1; k < 80; ++k) expected += ",0";
  EXPECT_EQ(std::string(text), expected + ",123456789");
  // The last field adds 10 bytes: a comma and nine digits.
  EXPECT_EQ(size, expected.size() + 10);
  Notes read;
  ASSERT_TRUE(ZiforaPlugin::read_notes(text, size, read));
  EXPECT_TRUE(read == notes);

  for (unsigned p = 0; p < Zifora::SDIM; ++p) notes.set(p, ZiforaPlugin::NOTE_BITS);
  // The longest text has 81 fields of nine digits and 80 commas, 809 bytes, and must fill the
  // maximum exactly.
  EXPECT_EQ(ZiforaPlugin::write_notes(notes, text), ZiforaPlugin::NOTES_TEXT_MAX);
}

// Only the first field varies and the rest are 0, so a refusal comes from that field or from the
// count.
std::string fields(const std::string& first, int count = 81) {
  std::string text = first;
  for (int k = 1; k < count; ++k) text += ",0";
  return text;
}

TEST(NotesText, RefusesAnythingElseAndKeepsTheNotes) {
  const std::string refused[] = {
      "",
      fields("0", 80),  // a field short
      fields("0", 82),  // a field over
      fields("21"),     // not ascending
      fields("11"),     // a digit twice
      fields("00"),     // zero with more
      fields("01"),
      fields("10"),
      fields(""),  // empty field
      fields("a"),
      fields("0") + ",",  // trailing comma
      fields("0") + "\n",
      fields(" 1"),
      fields("1234567890"),
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    Notes notes;
    // Some refused texts have a valid start, so this mark shows that nothing is stored before the
    // whole text has passed.
    notes.set(3, 1u << 2);
    const Notes before = notes;
    EXPECT_FALSE(ZiforaPlugin::read_notes(text.data(), text.size(), notes));
    EXPECT_TRUE(notes == before);
  }
}

}  // namespace
