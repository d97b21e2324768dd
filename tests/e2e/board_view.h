// The game screen as the test display shows it: the board's geometry and
// colours, screenshots read back from PNG, and puzzles whose content is known.
#ifndef E2E_BOARD_VIEW_H
#define E2E_BOARD_VIEW_H

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/vdr_fixture.h"
#include "tests/e2e/vdr_instance.h"

namespace ZiforaPlugin::E2E {

constexpr int BOARD_LEFT = 155;
constexpr int BOARD_TOP = 83;
constexpr int BOARD_SIZE = 410;
constexpr int CELL_SIZE = 42;

// Board colours without their alpha byte.
namespace Rgb {
constexpr uint32_t BACKGROUND = 0xFCFCFC;
constexpr uint32_t GIVEN = 0x00FCFC;
constexpr uint32_t MARKED = 0x006400;
constexpr uint32_t ERROR = 0xFC1414;
constexpr uint32_t AMBIGUOUS = 0xB000FC;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t DIGIT = 0xFCFCFC;
constexpr uint32_t ODD = 0xFCC024;
constexpr uint32_t EVEN = 0xFF8C00;
constexpr uint32_t CURSOR = 0x0000FC;
constexpr uint32_t HINT = 0xFCFC64;         // what a hint rests on
constexpr uint32_t HINT_CHANGE = 0xFCB4B4;  // what it changes
}  // namespace Rgb

// The message box over the board's top: opaque, framed in red.
constexpr uint32_t BOX_FRAME = 0xFFFC1414;
constexpr uint32_t BOX_BACKGROUND = 0xFFFCFCFC;
constexpr uint32_t BOX_TEXT = 0xFF000000;

// Alpha of the board at the default transparency of 50 %.
constexpr uint32_t HALF = 0x7F000000;

// Screen corner of the cell at pos (0..80).
int cell_left(int pos);
int cell_top(int pos);

struct Screenshot {
  std::vector<uint32_t> pixels;  // width x height, 0xAARRGGBB; empty when unreadable
  int width = 0;                 // 720 x 576 unless testdisplay is told otherwise
  int height = 0;
  uint32_t at(int x, int y) const;
  // The 42 x 42 pixels of a cell, row by row.
  std::vector<uint32_t> cell(int pos) const;
  // The whole board area, row by row.
  std::vector<uint32_t> board() const;
};

// The screen now, through testdisplay's SNAP into the instance's directory.
Screenshot grab(VdrInstance& vdr);
// Grabs until pred holds; records a failure on timeout and returns the last.
Screenshot wait_screen(VdrInstance& vdr, const std::function<bool(const Screenshot&)>& pred,
                       const std::string& what);

// A cell's colour at a pixel that neither the cursor frame (on this or a
// neighbouring cell) nor the message box covers, nor a digit.
uint32_t cell_colour(const Screenshot& shot, int pos);

// Whether the message box is drawn: its frame and background.
bool box_shown(const Screenshot& s);

// The cell whose cursor frame (in colour) is drawn, or -1.
int cursor_pos(const Screenshot& shot, uint32_t colour = HALF | Rgb::CURSOR);

// Opens the game screen from VDR's main menu entry and waits for the board.
Screenshot open_board(VdrInstance& vdr);
// Blue > "Load a puzzle" > Ok on the first saved puzzle; waits for the board.
Screenshot load_first(VdrInstance& vdr);

// VDR's question before a game in progress goes.
constexpr const char* DISCARD_QUESTION = "Discard the game in progress?";
// Ok on the shown menu's first item containing text, without waiting for
// it to be handled: VDR then asks the question, answered with Ok (discard)
// or Back (keep).
void choose_and_answer(VdrInstance& vdr, const std::string& text, bool discard);
// The same for the item at this index, and for the current item.
void choose_and_answer(VdrInstance& vdr, int index, bool discard);
void ok_and_answer(VdrInstance& vdr, bool discard);

// A known full grid: a valid solution, 1..9 at every position.
int solution(int pos);
using Grid = std::array<int, 81>;
Grid solution_grid();
// The known solution with these cells open.
Grid solution_without(const std::vector<int>& open);
// The known solution with rows 0 and 1 open: each of their cells may hold two
// numbers, the solution's and the one of the cell above or below.
Grid open_rows();
// The numbers text form of a grid (0 empty) and the puzzle text form.
std::string numbers_text(const Grid& numbers);
std::string puzzle_text(const Grid& givens, const Grid& current, const Grid& marks);
// A list file with one line per puzzle text.
std::string list_file(const std::vector<std::string>& puzzles);
// VDR's options with these puzzles as the list and these setup lines.
VdrOptions with_list(const std::vector<std::string>& puzzles, std::vector<std::string> setup = {});

// A scenario on the game screen. Each start returns false, with a failure
// recorded, when VDR does not run.
class BoardTest : public VdrTest {
 protected:
  // VDR started and the board opened from the main menu, shown in board.
  bool start_on_board(VdrOptions options = {});
  // The same, then the list's first puzzle loaded, shown in loaded.
  bool start_loaded(VdrOptions options);

  Screenshot board, loaded;
};

}  // namespace ZiforaPlugin::E2E

#endif
