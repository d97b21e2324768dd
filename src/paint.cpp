// Painting the board into the game screen's OSD.
#include "bitmap.h"
#include "generation.h"
#include "menu.h"

namespace ZiforaPlugin {

namespace {
const tColor BACKGROUND = 0xFCFCFC;
const tColor GIVEN = 0x00FCFC;
const tColor MARKED = 0x006400;
const tColor ERROR = 0xFC1414;
const tColor AMBIGUOUS = 0xB000FC;
const tColor BLACK = 0x000000;
const tColor DIGIT = 0xFCFCFC;
const tColor GIVEN_DIGIT = 0x000000;
const tColor ODD_SQUARE = 0xFCC024;
const tColor EVEN_SQUARE = 0xFF8C00;
const tColor CURSOR = 0x0000FC;

const int CELL = 42;
const int SQUARE = 14;

// Cells lie 2 pixels apart, and 5 pixels apart across a region border: index 2 covers 93 to 134
// and index 3 starts at 140.
int cell_offset(unsigned index) { return 5 + 44 * index + 3 * (index / 3); }

// VDR 2.6 keeps cOsd::GetBitmap protected; a member pointer taken through a
// derived class reaches it without touching the OSD object's type.
struct OsdBitmaps : cOsd {
  using cOsd::GetBitmap;
};

cBitmap* area_bitmap(cOsd* osd, int area) {
  cBitmap* (cOsd::*get_bitmap)(int) = &OsdBitmaps::GetBitmap;
  return (osd->*get_bitmap)(area);
}
}  // namespace

void Menu::paint() {
  cBitmap* area = osd ? area_bitmap(osd, 0) : NULL;
  if (!area) return;
  // The colour constants carry no alpha byte, so it is or-ed into each one when drawing. A
  // transparency of 25 gives an opacity of 75 * 255 / 100 = 191.
  const tColor alpha = tColor((100 - setup.used_transparency()) * 255 / 100) << 24;
  const cPalette palette(*area);
  osd->DrawRectangle(x_pos, y_pos, x_pos + 409, y_pos + 409, alpha | BACKGROUND);
  osd->SetPalette(palette, 0);

  const cFont* font = fix_font();
  for (unsigned p = 0; p <= Zifora::Pos::last(); ++p) {
    const Zifora::Pos pos(p);
    const int x = x_pos + cell_offset(p % 9);
    const int y = y_pos + cell_offset(p / 9);
    tColor cell = BLACK;
    // The first match wins: a given in conflict still looks like a given, and a mark hides an
    // error. An empty cell counts as an error once no number fits it.
    if (puzzle.given(pos))
      cell = GIVEN;
    else if (puzzle.marked(pos))
      cell = MARKED;
    else if (setup.mark_errors && puzzle.error(pos))
      cell = ERROR;
    else if (setup.mark_ambiguous && puzzle.ambiguous(pos))
      cell = AMBIGUOUS;
    const tColor digit = puzzle.given(pos) ? GIVEN_DIGIT : DIGIT;
    osd->DrawRectangle(x, y, x + CELL - 1, y + CELL - 1, alpha | cell);

    const unsigned number = puzzle.get(pos);
    if (number >= 1 && number <= 9) {
      const char text[2] = {char('0' + number), 0};
      // Alignment 0 is VDR's taCenter, so the digit sits in the middle of the cell.
      osd->DrawText(x, y, text, alpha | digit, alpha | cell, font, CELL, CELL, 0);
      continue;
    }
    if (!setup.show_possibles_pattern && !setup.show_possibles_digits) continue;
    for (unsigned n = 1; n <= 9; ++n) {
      if (!puzzle.possible_number(pos, n) || !setup.show_possibles_pattern) continue;
      // Number 6 goes to column 2 and row 1 of the pattern, 28 pixels right and 14 down. Three
      // squares of 14 fill the 42 pixels, and odd and even numbers alternate like a chessboard.
      const int sx = x + SQUARE * int((n - 1) % 3);
      const int sy = y + SQUARE * int((n - 1) / 3);
      osd->DrawRectangle(sx, sy, sx + SQUARE - 1, sy + SQUARE - 1,
                         alpha | (n % 2 ? ODD_SQUARE : EVEN_SQUARE));
    }
  }

  // The frame is drawn after all cells because it reaches 5 pixels beyond its own, over the 2
  // pixel gap and 3 pixels into neighbours of the same region. In column 8 it ends at 363 + 46 =
  // 409, the last pixel of the area.
  const int x = x_pos + cell_offset(curr % 9);
  const int y = y_pos + cell_offset(curr / 9);
  const tColor cursor = alpha | CURSOR;
  osd->DrawRectangle(x - 5, y - 5, x + 41, y, cursor);
  osd->DrawRectangle(x - 5, y, x, y + 46, cursor);
  osd->DrawRectangle(x, y + 41, x + 46, y + 46, cursor);
  osd->DrawRectangle(x + 41, y - 5, x + 46, y + 41, cursor);

  if (message) {
    if (!message_box) message_box = new Bitmap(390, 90);
    message_box->text(message, true);
    osd->DrawBitmap(x_pos + 10, y_pos + 10, *message_box, 0, 0, false, false);
    message = NULL;
  } else if (source.waiting()) {
    if (!message_box) message_box = new Bitmap(390, 90);
    message_box->text(translate("Generating…"), true);
    osd->DrawBitmap(x_pos + 10, y_pos + 10, *message_box, 0, 0, false, false);
  } else {
    // Only a paint without a message and without a pending puzzle ends the solved state; until
    // then board_key takes OK as the request for a new puzzle.
    puzzle_solved = false;
  }
  osd->Flush();
}

}  // namespace ZiforaPlugin
