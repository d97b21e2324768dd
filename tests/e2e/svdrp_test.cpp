// PLUG zifora GET and SET in a real VDR: the list file's text form both ways,
// the open board showing what was set, anything else refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

// Rows 0 and 1 open; entered 1 at 0 (ambiguous), 2 at 3 (error); marks at 3 and 18.
std::string played_puzzle() {
  const Grid givens = open_rows();
  Grid current = givens;
  current[0] = 1;
  current[3] = 2;
  Grid marks{};
  marks[3] = marks[18] = 1;
  return puzzle_text(givens, current, marks);
}

std::string get(VdrInstance& vdr) {
  Reply reply = vdr.command("PLUG zifora GET");
  EXPECT_EQ(reply.code, 900) << reply.text();
  return reply.text();
}

class Svdrp : public BoardTest {};

TEST_F(Svdrp, HelpNamesBothCommands) {
  ASSERT_TRUE(start());
  Reply help = vdr.command("PLUG zifora HELP");
  EXPECT_EQ(help.code, 214);
  const std::string text = help.text();
  EXPECT_NE(text.find("GET"), std::string::npos) << text;
  EXPECT_NE(text.find("SET"), std::string::npos) << text;
  EXPECT_NE(text.find("STATUS"), std::string::npos) << text;
  Reply set_help = vdr.command("PLUG zifora HELP SET");
  EXPECT_EQ(set_help.code, 214);
  EXPECT_NE(set_help.text().find("SET <text>"), std::string::npos) << set_help.text();
}

TEST_F(Svdrp, GetGivesTheListFilesTextForm) {
  VdrOptions options = with_list({played_puzzle()});
  ASSERT_TRUE(start(options));
  // The puzzle generated at start: its givens only.
  const std::string generated = get(vdr);
  EXPECT_EQ(generated.size(), 89u) << generated;
  open_board(vdr);
  load_first(vdr);
  EXPECT_EQ(get(vdr), played_puzzle());
  EXPECT_EQ(vdr.command("PLUG zifora GET now").code, 501);
}

// A mark on a puzzle with no number entered is part of its text form: GET
// gives it, SET takes it back, and "Save the puzzle" keeps it in the list.
TEST_F(Svdrp, AMarkAloneIsKept) {
  ASSERT_TRUE(start_on_board());
  const std::string untouched = get(vdr);
  ASSERT_EQ(untouched.size(), 89u) << untouched;
  vdr.keys({"Green"});
  std::string marked;
  EXPECT_TRUE(vdr.poll([&] { return (marked = get(vdr)).size() == 269; })) << marked;
  EXPECT_EQ(marked.substr(0, 89), untouched);
  EXPECT_EQ(marked.substr(90, 89), untouched);  // the numbers are the givens
  EXPECT_EQ(std::count(marked.begin() + 180, marked.end(), '1'), 1) << marked;
  vdr.keys({"Green"});
  EXPECT_TRUE(vdr.poll([&] { return get(vdr) == untouched; }));
  EXPECT_EQ(vdr.command("PLUG zifora SET " + marked).code, 900);
  EXPECT_TRUE(vdr.poll([&] { return get(vdr) == marked; }));
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.choose("Save the puzzle");
  vdr.wait_title("Edit zifora list");
  vdr.keys({"Back", "Back"});
  vdr.wait_title("Zifora list");
  EXPECT_EQ(vdr.plugin_file("zifora-list"), marked + " \n");
}

TEST_F(Svdrp, SetShowsOnTheOpenBoardAndPlaysOn) {
  ASSERT_TRUE(start_on_board());
  Reply reply = vdr.command("PLUG zifora SET " + played_puzzle());
  EXPECT_EQ(reply.code, 900) << reply.text();
  Screenshot shot = wait_screen(
      vdr, [](const Screenshot& s) { return cell_colour(s, 3) == (HALF | Rgb::MARKED); },
      "the puzzle set");
  EXPECT_EQ(cell_colour(shot, 0), HALF | Rgb::AMBIGUOUS);
  EXPECT_EQ(cell_colour(shot, 1), HALF | Rgb::BLACK);
  EXPECT_EQ(cell_colour(shot, 18), HALF | Rgb::GIVEN);
  EXPECT_EQ(get(vdr), played_puzzle());
  // The board plays on with it: from the centre up into row 1, where 5 goes in.
  vdr.keys({"Up", "Up", "Up", "5"});
  std::string after;
  // Cell 13 in the current numbers: after the givens, ':' and one '+'.
  EXPECT_TRUE(vdr.poll([&] {
    return (after = get(vdr)).size() == 269 && after[90 + 13 + 1] == '5';
  })) << after;
  EXPECT_EQ(cursor_pos(grab(vdr)), 13);
}

TEST_F(Svdrp, SetRefusesEverythingElse) {
  ASSERT_TRUE(start_on_board());
  const std::string before = get(vdr);
  Grid twice{};
  twice[0] = twice[8] = 5;  // a given twice in row 0
  const std::string bad[] = {
      "",
      numbers_text(solution_grid()).substr(0, 88),
      numbers_text(solution_grid()) + "_",
      std::string(89, '_'),
      numbers_text(twice),
      played_puzzle().substr(0, 179),
      "not a puzzle",
  };
  for (const std::string& text : bad) {
    Reply reply = vdr.command("PLUG zifora SET " + text);
    EXPECT_EQ(reply.code, 501) << "\"" << text << "\": " << reply.text();
  }
  EXPECT_EQ(get(vdr), before);
  EXPECT_EQ(cursor_pos(grab(vdr)), 40);
}

// STATUS: the cursor's cell and the status line of the board on the screen.
struct Status {
  std::string cursor, status;
};

Status status(VdrInstance& vdr) {
  Reply reply = vdr.command("PLUG zifora STATUS");
  EXPECT_EQ(reply.code, 900) << reply.text();
  Status out;
  for (const std::string& line : reply.lines) {
    if (line.rfind("cursor ", 0) == 0) out.cursor = line.substr(7);
    if (line.rfind("status", 0) == 0) out.status = line.size() > 7 ? line.substr(7) : "";
  }
  return out;
}

TEST_F(Svdrp, StatusGivesTheCursorAndTheStatusLine) {
  ASSERT_TRUE(start());
  EXPECT_EQ(status(vdr).status, "");
  open_board(vdr);
  Status shown = status(vdr);
  EXPECT_EQ(shown.cursor, "40");
  EXPECT_NE(shown.status.find("0:0"), std::string::npos) << shown.status;
  vdr.keys({"Up", "Info"});
  shown = status(vdr);
  EXPECT_EQ(shown.cursor, "31");
  EXPECT_NE(shown.status.find("Notes"), std::string::npos) << shown.status;
  // A hint adds its words after the time.
  vdr.keys({"Info", "Next"});
  EXPECT_TRUE(vdr.poll([&] {
    shown = status(vdr);
    return shown.status.size() > 8 && shown.status.find("Notes") == std::string::npos;
  })) << shown.status;
  EXPECT_EQ(vdr.command("PLUG zifora STATUS now").code, 501);
  // The board's message box, its lines joined, as the last line.
  const Reply reply = vdr.command("PLUG zifora STATUS");
  ASSERT_EQ(reply.lines.size(), 6u) << reply.text();
  EXPECT_EQ(reply.lines.back().rfind("message", 0), 0u) << reply.text();
  vdr.keys({"Back"});
  vdr.wait_no_osd();
  EXPECT_EQ(status(vdr).status, "");
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
