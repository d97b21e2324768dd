// The tool's rate, steps and generate --difficulty.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/rating.h"
#include "tests/support/tool_run.h"

namespace {

using namespace ZiforaTest;

// Needs a hidden pair at most; pointing; singles only.
const std::string HARD =
    "1..4...36......5...583....49..54......27.69......31..74....761...3......86...3..5";
const std::string MEDIUM =
    ".1..8..9..62....8..........1..3..4..7..5.8.....9.2..68...7.562..4...6.......3...7";
const std::string EASY =
    "83.....5...4....18.514.7..6.1....8.35...........8.1..414692....3.....945.........";
// An empty grid is well formed but has many solutions, so it stands for input that can be read and
// still gets no rating.
const std::string MANY(81, '.');

TEST(ToolRating, RateLinesAndBadOnes) {
  // Good and bad lines are mixed on purpose: the tool must answer all six in order and go on after
  // a bad one, while the exit status still becomes 1. The last line starts with two ones in the
  // same row, which no solution can contain.
  Result r = tool({"rate", "--stats"}, HARD + "\n" + MANY + "\nxyz\n" + EASY + "\n" + MEDIUM +
                                           "\n" + "11" + std::string(79, '.') + "\n");
  EXPECT_EQ(r.status, 1);
  auto out = lines(r.out);
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].substr(0, 8), "hard 3.4");
  // The text compared is 12 characters long with its leading space, so the last word of the line
  // must be exactly hidden-pair.
  EXPECT_EQ(out[0].substr(out[0].size() - 12), " hidden-pair");
  EXPECT_EQ(out[1], "more than one solution");
  EXPECT_EQ(out[2], "invalid");
  EXPECT_EQ(out[3], "easy 2.3 naked-single");
  EXPECT_EQ(out[4].substr(0, 10), "medium 2.6");
  EXPECT_EQ(out[5], "no solution");
  EXPECT_NE(r.err.find("line 3: "), std::string::npos) << r.err;
  // The statistics go to the error stream, which leaves one answer for each input line on standard
  // output. Only five of the six lines count as puzzles.
  EXPECT_NE(r.err.find("5 puzzles: mean"), std::string::npos) << r.err;
  // Every line rated alone gives the same answer.
  EXPECT_EQ(tool({"rate"}, HARD).out, out[0] + "\n");
  EXPECT_EQ(tool({"rate"}, HARD).status, 0);
}

// Applies the actions of the steps to the puzzle: placements fill it.
TEST(ToolRating, StepsFillTheGridOneStepALine) {
  Result r = tool({"steps"}, EASY + "\n" + HARD + "\n" + MANY + "\n");
  EXPECT_EQ(r.status, 1);
  // Starts with one block, so the first line has somewhere to go. Each empty line opens another,
  // and two separators between three answers give three blocks.
  std::vector<std::vector<std::string>> blocks(1);
  for (const std::string& line : lines(r.out)) {
    if (line.empty())
      blocks.emplace_back();
    else
      blocks.back().push_back(line);
  }
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[2], std::vector<std::string>{"more than one solution"});
  for (int b = 0; b < 2; ++b) {
    std::string grid = b == 0 ? EASY : HARD;
    bool hidden_pair = false;
    for (const std::string& line : blocks[b]) {
      size_t colon = line.find(": ");
      ASSERT_NE(colon, std::string::npos) << line;
      // The comparison covers the whole name before the colon, so a longer name that merely starts
      // the same does not count.
      hidden_pair |= line.compare(0, colon, "hidden-pair") == 0;
      std::istringstream actions(line.substr(colon + 2));
      for (std::string a; actions >> a;) {
        // An action such as r2c3=7 has six characters; here the cell is (2-1)*9 + (3-1) = 11. The
        // length must be checked before the fixed indexes below are used.
        ASSERT_EQ(a.size(), 6u) << line;
        ASSERT_EQ(a[0], 'r');
        ASSERT_EQ(a[2], 'c');
        int cell = (a[1] - '1') * 9 + (a[3] - '1');
        ASSERT_TRUE(a[4] == '=' || a[4] == '-') << line;
        if (a[4] == '=') {
          // A placement must land on an empty cell, so no step may fill a cell twice or touch a
          // given. Actions with a minus are checked for their form only.
          EXPECT_EQ(grid[cell], '.') << line;
          grid[cell] = a[5];
        }
      }
    }
    EXPECT_EQ(grid.find('.'), std::string::npos);
    EXPECT_EQ(hidden_pair, b == 1);
    // Being full is not enough: the grid built from the steps must equal what solve prints for the
    // same puzzle.
    EXPECT_EQ(lines(tool({"solve"}, b == 0 ? EASY : HARD).out)[0], grid);
  }
}

TEST(ToolRating, GenerateByDifficulty) {
  for (const char* band : {"easy", "medium", "hard", "expert", "extreme"}) {
    Result r = tool({"generate", "--difficulty", band, "--count", "2", "--seed", "4"});
    EXPECT_EQ(r.status, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0], out[1]);
    // The generated lines go straight back into rate, so generator and rating must agree on the
    // band.
    Result rated = tool({"rate"}, r.out);
    for (const std::string& line : lines(rated.out))
      EXPECT_EQ(line.substr(0, line.find(' ')), band);
    EXPECT_EQ(tool({"generate", "--difficulty", band, "--count", "2", "--seed", "4"}).out, r.out);
    // A seed means the same puzzles on every platform and C library.
    if (std::string(band) == "hard") {
      EXPECT_EQ(
          out[0],
          "...2...6..93..48.16..1.9.....6..5..78.......65..7..1.....5.3..82.89..75..1...8...");
    }
  }
  Result exact =
      tool({"generate", "--difficulty=hard", "--givens", "28", "--no-symmetric", "--seed", "1"});
  // 81 cells and the newline. The newline is not a dot, so the count of givens below is not
  // disturbed by it.
  ASSERT_EQ(exact.out.size(), 82u);
  EXPECT_EQ(81 - std::count(exact.out.begin(), exact.out.end(), '.'), 28);
  Result bad = tool({"generate", "--difficulty", "nightmare"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("unknown difficulty 'nightmare'"), std::string::npos);
  EXPECT_EQ(tool({"rate", "--difficulty", "easy"}).status, 2);
}

// The hardest known puzzles need guessing: a guess places a number and the
// branch goes on to the solution.
TEST(ToolRating, StepsWithAGuess) {
  std::ifstream file(std::string(ZIFORA_SHARED_DATA) + "/hardest_1106.txt");
  std::string puzzle;
  // Reading fails for a missing file as well as for an empty one, and both skip the test.
  if (!std::getline(file, puzzle)) GTEST_SKIP() << "no shared data";
  Result r = tool({"steps"}, puzzle + "\n");
  EXPECT_EQ(r.status, 0);
  std::string solution = lines(tool({"solve"}, puzzle).out)[0];
  unsigned guesses = 0;
  for (const std::string& line : lines(r.out)) {
    if (line.compare(0, 7, "guess: ") != 0) continue;
    ++guesses;
    // The prefix takes 7 characters and a single action 6, so a guess line holds exactly one
    // placement. In "guess: r1c2=5" the row digit is at 8, the column digit at 10 and the number
    // at 12.
    ASSERT_EQ(line.size(), 13u) << line;
    EXPECT_EQ(line[11], '=');
    EXPECT_EQ(line[12], solution[(line[8] - '1') * 9 + (line[10] - '1')]) << line;
  }
  EXPECT_GT(guesses, 0u);
  EXPECT_EQ(lines(tool({"rate"}, puzzle).out)[0].substr(0, 11), "extreme 10.");
}

}  // namespace
