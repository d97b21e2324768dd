// The looks' colours: contrast by WCAG's formula, checked against its own
// published figures first.
#include "screen/style.h"

#include <gtest/gtest.h>

namespace {

using namespace ZiforaPlugin;

TEST(Contrast, WcagFigures) {
  EXPECT_DOUBLE_EQ(contrast_ratio(0x000000, 0xFFFFFF), 21.0);
  EXPECT_DOUBLE_EQ(contrast_ratio(0x777777, 0x777777), 1.0);
  EXPECT_NEAR(contrast_ratio(0x767676, 0xFFFFFF), 4.54,
              0.01);  // the lightest grey passing AA on white
  EXPECT_NEAR(contrast_ratio(0xFFFFFF, 0x0000FF), 8.59, 0.01);
  EXPECT_NEAR(relative_luminance(0xFF0000), 0.2126, 1e-9);
  EXPECT_DOUBLE_EQ(contrast_ratio(0x123456, 0xABCDEF), contrast_ratio(0xABCDEF, 0x123456));
}

const char* const STATE_NAMES[CELL_STATES] = {"plain",     "given",     "marked", "error",
                                              "ambiguous", "highlight", "hint",   "hint change"};

TEST(ModernStyle, EveryDigitAtLeast4_5To1OnItsCell) {
  for (int s = 0; s < CELL_STATES; s++)
    EXPECT_GE(contrast_ratio(MODERN_STYLE.digit[s], MODERN_STYLE.cell[s]), 4.5) << STATE_NAMES[s];
}

// WCAG asks 3 : 1 of what is not text; the frame lies on cells and gaps.
TEST(ModernStyle, CursorAtLeast3To1OnEveryCellAndTheGaps) {
  for (int s = 0; s < CELL_STATES; s++)
    for (uint32_t cursor : {MODERN_STYLE.cursor, MODERN_STYLE.notes_cursor})
      EXPECT_GE(contrast_ratio(cursor, MODERN_STYLE.cell[s]), 3.0)
          << STATE_NAMES[s] << std::hex << cursor;
  for (uint32_t square :
       {MODERN_STYLE.odd_square, MODERN_STYLE.even_square, MODERN_STYLE.background})
    for (uint32_t cursor : {MODERN_STYLE.cursor, MODERN_STYLE.notes_cursor})
      EXPECT_GE(contrast_ratio(cursor, square), 3.0) << std::hex << square << " " << cursor;
  EXPECT_GE(contrast_ratio(MODERN_STYLE.background, MODERN_STYLE.cell[CELL_PLAIN]), 3.0);
}

TEST(ModernStyle, KeyHelpAndStatusTextAtLeast4_5To1) {
  for (int k = 0; k < KEY_COLOURS; k++)
    EXPECT_GE(contrast_ratio(MODERN_STYLE.key_text[k], MODERN_STYLE.key[k]), 4.5) << k;
  EXPECT_GE(contrast_ratio(MODERN_STYLE.status_text, MODERN_STYLE.status_background), 4.5);
}

// Small digits stand only in empty cells, which are plain.
TEST(ModernStyle, SmallDigitsAtLeast4_5To1OnAnEmptyCell) {
  for (uint32_t digit :
       {MODERN_STYLE.note_digit, MODERN_STYLE.possible_digit, MODERN_STYLE.highlight_digit})
    EXPECT_GE(contrast_ratio(digit, MODERN_STYLE.cell[CELL_PLAIN]), 4.5) << std::hex << digit;
}

// The numbers still to place and their counts are text; a number done is
// dimmed, inactive as WCAG calls it, yet 3 : 1 and well below the others.
TEST(ModernStyle, DigitsLeftAtLeast4_5To1AndDoneAtLeast3To1) {
  const Style& s = MODERN_STYLE;
  EXPECT_GE(contrast_ratio(s.digits_text, s.digits_tile), 4.5);
  EXPECT_GE(contrast_ratio(s.digits_count, s.digits_tile), 4.5);
  const double done = contrast_ratio(s.digits_done, s.digits_tile);
  EXPECT_GE(done, 3.0);
  EXPECT_LT(done, contrast_ratio(s.digits_text, s.digits_tile) / 3);
  EXPECT_LT(done, contrast_ratio(s.digits_count, s.digits_tile) / 2);
  EXPECT_GE(s.digits_text_percent, s.line_text_percent);
  EXPECT_GT(s.digits_text_percent, s.digits_count_percent);
}

TEST(Style, NotesModeCursorAndSmallDigitsTellApart) {
  for (const Style* style : {&CLASSIC_STYLE, &MODERN_STYLE}) {
    EXPECT_NE(style->notes_cursor, style->cursor);
    EXPECT_NE(style->note_digit, style->possible_digit);
    EXPECT_NE(style->note_digit, style->highlight_digit);
    EXPECT_NE(style->possible_digit, style->highlight_digit);
  }
}

TEST(Style, MessageBoxOpaqueBlackOnNearWhiteInARedFrame) {
  for (const Style* style : {&CLASSIC_STYLE, &MODERN_STYLE}) {
    EXPECT_EQ(style->message_box.background, 0xFCFCFCu);
    EXPECT_EQ(style->message_box.frame, 0xFC1414u);
    EXPECT_EQ(style->message_box.text, 0x000000u);
    EXPECT_GE(contrast_ratio(style->message_box.text, style->message_box.background), 4.5);
  }
}

TEST(ModernStyle, CellStatesTellApart) {
  for (int a = 0; a < CELL_STATES; a++)
    for (int b = a + 1; b < CELL_STATES; b++)
      EXPECT_NE(MODERN_STYLE.cell[a], MODERN_STYLE.cell[b])
          << STATE_NAMES[a] << " " << STATE_NAMES[b];
}

// A hint's two looks: the cells it rests on and those it changes, each
// unlike every other state; its digits, and the struck ones it removes
// (only in cells it changes), legible on them in both looks.
TEST(Style, HintCellsTellApartWithLegibleDigits) {
  for (const Style* style : {&CLASSIC_STYLE, &MODERN_STYLE}) {
    SCOPED_TRACE(style == &CLASSIC_STYLE ? "classic" : "modern");
    for (int hint : {CELL_HINT, CELL_HINT_CHANGE}) {
      EXPECT_GE(contrast_ratio(style->digit[hint], style->cell[hint]), 4.5) << STATE_NAMES[hint];
      for (int other = 0; other < CELL_STATES; other++)
        if (other != hint) {
          EXPECT_NE(style->cell[hint], style->cell[other])
              << STATE_NAMES[hint] << " " << STATE_NAMES[other];
        }
    }
    EXPECT_GE(contrast_ratio(style->removed_digit, style->cell[CELL_HINT_CHANGE]), 4.5);
    EXPECT_NE(style->removed_digit, style->digit[CELL_HINT_CHANGE]);
  }
}

TEST(Style, LookValues) {
  EXPECT_EQ(&style_of(LOOK_CLASSIC), &CLASSIC_STYLE);
  EXPECT_EQ(&style_of(LOOK_MODERN), &MODERN_STYLE);
  EXPECT_EQ(&style_of(7), &MODERN_STYLE);
  EXPECT_EQ(&style_of(-1), &MODERN_STYLE);
  EXPECT_FALSE(CLASSIC_STYLE.extras);
  EXPECT_FALSE(CLASSIC_STYLE.true_colour);
  EXPECT_EQ(CLASSIC_STYLE.digit_height_percent, 0);
}

// The setup page names each look; a value that names none is the modern look.
TEST(Style, LooksAreRowsWithNameAndStyle) {
  struct Case {
    int look;
    int id;
    const char* name;
    const Style* style;
  };
  const Case cases[] = {
      {LOOK_CLASSIC, 0, "classic", &CLASSIC_STYLE},
      {LOOK_MODERN, 1, "modern", &MODERN_STYLE},
      {2, 1, "modern", &MODERN_STYLE},
      {-1, 1, "modern", &MODERN_STYLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    const LookRow& row = look_of(c.look);
    EXPECT_EQ(row.id, c.id);
    EXPECT_STREQ(row.name, c.name);
    EXPECT_EQ(row.style, c.style);
  }
  EXPECT_EQ(LOOK_COUNT, 2);
}

}  // namespace
