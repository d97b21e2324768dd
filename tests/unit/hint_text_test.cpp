// What a hint says and shows for each technique: steps found by the
// ladder's own finders on small boards of candidates.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/techniques.h"
#include "game/boardhint.h"

namespace {

using namespace ZiforaPlugin;
using Zifora::Candidates;
using Zifora::Mask;
using Zifora::Step;

// Hands the phrase back as it is, so that the expected texts can be written in English.
const char* untranslated(const char* phrase) { return phrase; }

// Rows and columns count from 1 as in the hint texts, cells from 0: row 2, column 3 is 9 + 2 = 11.
int cell(int row, int column) { return (row - 1) * 9 + column - 1; }

// Digit d is bit d and bit 0 stays unused: "47" gives 16 + 128 = 144. digits_text() is the way
// back.
Mask digits(const std::string& text) {
  Mask mask = 0;
  for (char c : text) mask |= Mask(1u << (c - '0'));
  return mask;
}

// A board of empty cells, each with the candidates it is given, else all nine.
struct Board {
  Candidates candidates;
  Board() {
    // All zeros means no number anywhere, so no candidate is ruled out yet.
    uint8_t empty[81] = {};
    candidates.load(empty);
  }
  // Only these candidates in the cell.
  Board& keep(int c, const std::string& kept) {
    // Only removes, so a second keep() on the same cell leaves what both calls allow and brings
    // nothing back.
    for (int d = 1; d <= 9; ++d)
      if (!(digits(kept) >> d & 1)) candidates.remove(c, d);
    // Returning the board lets calls be chained on a temporary Board(). The chain's result has to
    // be copied within the same expression, as the case table does, because the temporary ends
    // with it.
    return *this;
  }
  // The digit out of these cells.
  Board& without(int digit, const std::vector<int>& cells) {
    for (int c : cells) candidates.remove(c, digit);
    return *this;
  }
};

// The cells of a row (1..9) other than those columns.
std::vector<int> row_but(int row, const std::set<int>& columns) {
  // Columns are counted from 1: row_but(3, {1, 2}) gives cells 20 to 26. Passed to without(), it
  // confines a digit to the named columns of the row.
  std::vector<int> cells;
  for (int c = 1; c <= 9; ++c)
    if (!columns.count(c)) cells.push_back(cell(row, c));
  return cells;
}

std::vector<int> column_but(int column, const std::set<int>& rows) {
  std::vector<int> cells;
  for (int r = 1; r <= 9; ++r)
    if (!rows.count(r)) cells.push_back(cell(r, column));
  return cells;
}

using Finder = std::function<bool(const Candidates&, Step&)>;

// One technique on a board made for it. Resting cells are those the step argues from, changed
// cells those where it places or removes. A cell expected in both roles is listed under changed
// only.
struct TechniqueCase {
  const char* name;
  Board board;
  Finder find;
  const char* text;
  std::set<int> resting, changed;
  int shown_cell;       // a cell whose small digits are checked
  const char* shown;    // the step's digits there
  const char* removed;  // and those it removes
};

// Sets of cell numbers compare in order and print readably when an expectation fails, which a
// bitset of 81 does not.
std::set<int> cells_of(const std::bitset<81>& set) {
  std::set<int> cells;
  for (int p = 0; p < 81; p++)
    if (set[p]) cells.insert(p);
  return cells;
}

// Digits come out in ascending order, so expected texts must be written that way, and an empty
// mask gives "".
std::string digits_text(Mask mask) {
  std::string text;
  for (int d = 1; d <= 9; ++d)
    if (mask >> d & 1) text += char('0' + d);
  return text;
}

std::set<int> set_of(const std::vector<int>& cells) { return {cells.begin(), cells.end()}; }

// False searches rows and columns alike, which is why the row case and the column case both use
// it.
Finder hidden_single(bool in_box) {
  return
      [in_box](const Candidates& b, Step& s) { return Zifora::find_hidden_single(b, in_box, s); };
}
// The size is captured by value because the finder lives on after this function has returned.
Finder naked(int size) {
  return [size](const Candidates& b, Step& s) { return Zifora::find_naked_subset(b, size, s); };
}
Finder hidden(int size) {
  return [size](const Candidates& b, Step& s) { return Zifora::find_hidden_subset(b, size, s); };
}
Finder fish(int size) {
  return [size](const Candidates& b, Step& s) { return Zifora::find_fish(b, size, s); };
}

// The cells of column 2 and 7 outside rows 1 and 5.
std::vector<int> x_wing_removals() {
  // With 3 confined to columns 2 and 7 in both rows, each of these columns has its 3 in row 1 or
  // 5. The other seven cells of each lose it, 14 in all.
  std::vector<int> cells = column_but(2, {1, 5});
  for (int c : column_but(7, {1, 5})) cells.push_back(c);
  return cells;
}

// The cells of columns 1 to 4 in rows 2, 4, 6, 8 and 9.
std::set<int> jellyfish_removals() {
  // Rows 1, 3, 5 and 7 take up the 3 of all four columns, so the five other rows lose it there: 5
  // * 4 = 20 cells.
  std::set<int> cells;
  for (int row : {2, 4, 6, 8, 9})
    for (int column = 1; column <= 4; ++column) cells.insert(cell(row, column));
  return cells;
}

// Each board starts with all nine candidates everywhere and loses just enough to form one pattern.
// A removal that is missing or too many can let the finder report another step first. Subsets in
// cells 18 and 19 also share box 1, yet the step expected is the one for row 3, with removals in
// that row alone.
std::vector<TechniqueCase> technique_cases() {
  const int r2c3 = cell(2, 3);
  // Box 1 without cell 11, so that taking 7 out of these eight leaves it a single place in the
  // box.
  std::vector<int> box1_but_r2c3 = {0, 1, 2, 9, 10, 18, 19, 20};
  // The wings and the chain take the most thought. XY: cell 11 has 1 2, cell 15 has 1 3, cell 47
  // has 2 3. Whichever number 11 takes, one of the others becomes 3, so cell 51, which sees both,
  // loses 3. XYZ: the pivot may be 3 itself, so only cells seeing all three lose it, here the rest
  // of box 1. Forcing chain: a 1 in cell 11 would make cells 13 and 16 both 3 in one row, so 1
  // leaves cell 11.
  return {
      {"hidden single in a box",
       Board().without(7, box1_but_r2c3),
       hidden_single(true),
       "Hidden single in box 1: 7 in row 2, column 3",
       {},
       {r2c3},
       r2c3,
       "7",
       ""},
      {"hidden single in a row",
       Board().without(7, row_but(2, {3})),
       hidden_single(false),
       "Hidden single in row 2: 7 in row 2, column 3",
       {},
       {r2c3},
       r2c3,
       "7",
       ""},
      {"hidden single in a column",
       Board().without(7, column_but(3, {2})),
       hidden_single(false),
       "Hidden single in column 3: 7 in row 2, column 3",
       {},
       {r2c3},
       r2c3,
       "7",
       ""},
      {"naked single",
       Board().keep(r2c3, "7"),
       [](const Candidates& b, Step& s) { return Zifora::find_naked_single(b, s); },
       "Naked single in row 2, column 3: 7",
       {},
       {r2c3},
       r2c3,
       "7",
       ""},
      {"pointing",
       Board().without(5, {5, 12, 13, 14, 21, 22, 23}),
       [](const Candidates& b, Step& s) { return Zifora::find_pointing(b, s); },
       "Pointing 5 in box 2",
       {3, 4},
       set_of(row_but(1, {4, 5, 6})),
       0,
       "",
       "5"},
      {"claiming",
       Board().without(5, row_but(3, {1, 2})),
       [](const Candidates& b, Step& s) { return Zifora::find_claiming(b, s); },
       "Claiming 5 in row 3",
       {18, 19},
       {0, 1, 2, 9, 10, 11},
       18,
       "5",
       ""},
      {"naked pair",
       Board().keep(18, "47").keep(19, "47"),
       naked(2),
       "Naked pair 4 7 in row 3",
       {18, 19},
       set_of(row_but(3, {1, 2})),
       20,
       "",
       "47"},
      {"naked triple",
       Board().keep(18, "12").keep(19, "23").keep(20, "13"),
       naked(3),
       "Naked triple 1 2 3 in row 3",
       {18, 19, 20},
       set_of(row_but(3, {1, 2, 3})),
       19,
       "23",
       ""},
      {"naked quad",
       Board().keep(18, "12").keep(19, "23").keep(20, "34").keep(21, "14"),
       naked(4),
       "Naked quad 1 2 3 4 in row 3",
       {18, 19, 20, 21},
       set_of(row_but(3, {1, 2, 3, 4})),
       22,
       "",
       "1234"},
      {"hidden pair",
       Board().without(4, row_but(3, {1, 2})).without(7, row_but(3, {1, 2})),
       hidden(2),
       "Hidden pair 4 7 in row 3",
       {},
       {18, 19},
       18,
       "47",
       "1235689"},
      {"hidden triple",
       Board()
           .without(1, row_but(3, {1, 2, 3}))
           .without(2, row_but(3, {1, 2, 3}))
           .without(3, row_but(3, {1, 2, 3})),
       hidden(3),
       "Hidden triple 1 2 3 in row 3",
       {},
       {18, 19, 20},
       20,
       "123",
       "456789"},
      {"hidden quad",
       Board()
           .without(1, row_but(3, {1, 2, 3, 4}))
           .without(2, row_but(3, {1, 2, 3, 4}))
           .without(3, row_but(3, {1, 2, 3, 4}))
           .without(4, row_but(3, {1, 2, 3, 4})),
       hidden(4),
       "Hidden quad 1 2 3 4 in row 3",
       {},
       {18, 19, 20, 21},
       21,
       "1234",
       "56789"},
      {"x-wing",
       Board().without(3, row_but(1, {2, 7})).without(3, row_but(5, {2, 7})),
       fish(2),
       "X-Wing 3 in rows 1, 5",
       {1, 6, 37, 42},
       set_of(x_wing_removals()),
       37,
       "3",
       ""},
      {"swordfish",
       Board()
           .without(3, row_but(1, {2, 5}))
           .without(3, row_but(5, {5, 8}))
           .without(3, row_but(9, {2, 8})),
       fish(3),
       "Swordfish 3 in rows 1, 5, 9",
       {1, 4, 40, 43, 73, 79},
       set_of({10, 19, 28, 46, 55, 64, 13, 22, 31, 49, 58, 67, 16, 25, 34, 52, 61, 70}),
       52,
       "",
       "3"},
      {"jellyfish",
       Board()
           .without(3, row_but(1, {1, 2}))
           .without(3, row_but(3, {2, 3}))
           .without(3, row_but(5, {3, 4}))
           .without(3, row_but(7, {1, 4})),
       fish(4),
       "Jellyfish 3 in rows 1, 3, 5, 7",
       {0, 1, 19, 20, 38, 39, 54, 57},
       jellyfish_removals(),
       0,
       "3",
       ""},
      {"xy-wing",
       Board().keep(11, "12").keep(15, "13").keep(47, "23"),
       [](const Candidates& b, Step& s) { return Zifora::find_xy_wing(b, s); },
       "XY-Wing 1 2 3, pivot in row 2, column 3",
       {11, 15, 47},
       {51},
       47,
       "23",
       ""},
      {"xyz-wing",
       Board().keep(11, "123").keep(9, "13").keep(20, "23"),
       [](const Candidates& b, Step& s) { return Zifora::find_xyz_wing(b, s); },
       "XYZ-Wing 1 2 3, pivot in row 2, column 3",
       {9, 11, 20},
       {0, 1, 2, 10, 18, 19},
       11,
       "123",
       ""},
      {"forcing chain",
       Board().keep(11, "12").keep(13, "13").keep(16, "13"),
       [](const Candidates& b, Step& s) { return Zifora::find_forcing_chain(b, s); },
       "Forcing chain: 1 cannot be in row 2, column 3",
       {},
       {11},
       11,
       "1",
       "1"},
  };
}

TEST(HintText, EachTechniqueSaysItsDigitsAndPlaces) {
  for (const TechniqueCase& c : technique_cases()) {
    SCOPED_TRACE(c.name);
    Step step;
    // Asserted rather than expected: without a found step there is nothing to describe, and the
    // checks below would only add noise.
    ASSERT_TRUE(c.find(c.board.candidates, step));
    BoardHint hint;
    describe_step(step, c.board.candidates.mask, hint);
    EXPECT_EQ(hint_text(hint.text, untranslated), c.text);
    // A cell may be in both sets, and changed wins here: the hidden pair rests on cells 18 and 19
    // but also clears their other candidates, so it is expected with no resting cells.
    hint.resting &= ~hint.changed;
    EXPECT_EQ(cells_of(hint.resting), c.resting);
    EXPECT_EQ(cells_of(hint.changed), c.changed);
    // One cell stands for the board: digits holds what the step is about there, removed what it
    // takes away. Cell 18 of the hidden pair has both, 4 7 and the other seven.
    EXPECT_EQ(digits_text(hint.digits[c.shown_cell]), c.shown);
    EXPECT_EQ(digits_text(hint.removed[c.shown_cell]), c.removed);
  }
}

// Digit 6 of row 1 only in columns 1 and 5, of column 5 only in rows 1
// and 5, of row 5 only in columns 5 and 2: a chain of strong links from
// row 1, column 1 to row 5, column 2 takes 6 out of the cells seeing both
// ends: rows 2 and 3 of column 2 (box 1), rows 4 and 6 of column 1 (box 4).
Board chain_board() {
  // The chain runs through cells 0, 4, 40 and 37. If 0 is not 6, then 4 is, so 40 is not, so 37
  // is. One end is therefore 6 in any case, and a cell that sees both cannot be.
  return Board()
      .without(6, row_but(1, {1, 5}))
      .without(6, column_but(5, {1, 5}))
      .without(6, row_but(5, {2, 5}));
}

// Both finders run on the same board and must remove the same candidates; only the name and the
// digits shown at the chain's start tell them apart.
TEST(HintText, ChainsSayTheirDigit) {
  // The x-chain is about its digit in the cells it rests on, the
  // alternating chain about all their candidates.
  const struct {
    const char* name;
    Finder find;
    const char* text;
    const char* shown;  // in row 1, column 1
  } cases[] = {
      {"x-chain", [](const Candidates& b, Step& s) { return Zifora::find_x_chain(b, s); },
       "X-Chain: 6", "6"},
      {"aic", [](const Candidates& b, Step& s) { return Zifora::find_aic(b, s); },
       "Alternating inference chain: 6", "123456789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Board board = chain_board();
    Step step;
    ASSERT_TRUE(c.find(board.candidates, step));
    BoardHint hint;
    describe_step(step, board.candidates.mask, hint);
    EXPECT_EQ(hint_text(hint.text, untranslated), c.text);
    // Row 2 and row 3 of column 2, then row 4 and row 6 of column 1. The remaining cells that see
    // both ends lost their 6 when the board was made.
    EXPECT_EQ(cells_of(hint.changed), (std::set<int>{10, 19, 27, 45}));
    EXPECT_EQ(digits_text(hint.removed[10]), "6");
    EXPECT_TRUE(hint.resting[0]);
    EXPECT_EQ(digits_text(hint.digits[0]), c.shown);
  }
}

TEST(HintText, AGuessSaysTheSolutionsNumber) {
  Step step;
  // Built by hand, since a guess comes from the solution and not from a pattern that one of the
  // finders above could meet.
  step.clear(Zifora::Technique::GUESS);
  step.digit = 5;
  step.add_cell(40);
  step.add_action(40, 5, true);
  // No cell is narrowed down: the text has to come from the step's own digit and cell, 40 being
  // row 5, column 5.
  const Board board;
  BoardHint hint;
  describe_step(step, board.candidates.mask, hint);
  EXPECT_EQ(hint_text(hint.text, untranslated), "No logical step found: 5 in row 5, column 5");
}

// Each phrase takes its parts' texts in turn, each part translated on its own.
TEST(HintText, PartsAreTranslatedOnTheirOwn) {
  // A text is either a phrase, which goes through the translator and is filled from its parts, or
  // plain, which is used as it stands.
  HintText text;
  text.phrase = "%s: %d in row %d, column %d";
  HintText name;
  name.phrase = "Naked pair";
  HintText digit;
  digit.plain = "7";
  // Parts fill the places strictly from left to right, whether %s or %d: the number parts are
  // texts as well. A translated phrase must therefore keep the order of its places.
  text.parts = {name, digit, digit, digit};
  const auto german = [](const char* phrase) -> const char* {
    const std::string p = phrase;
    if (p == "Naked pair") return "Nacktes Paar";
    if (p == "%s: %d in row %d, column %d") return "%s: %d in Zeile %d, Spalte %d";
    // Unknown phrases come back unchanged, so a missing translation shows the English words.
    return phrase;
  };
  EXPECT_EQ(hint_text(text, german), "Nacktes Paar: 7 in Zeile 7, Spalte 7");
  // %% prints one percent sign and uses up no part, so the only part still lands in %s.
  text.phrase = "100%% %s";
  text.parts = {digit};
  EXPECT_EQ(hint_text(text, untranslated), "100% 7");
}

}  // namespace
