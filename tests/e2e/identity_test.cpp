// Each game counted once and today's puzzle on its own date, in a real VDR:
// killed between a start, a change and a solve, and a puzzle solved after
// midnight by the plugin's clock (a clock file, the machine's stays).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/board_view.h"

namespace ZiforaPlugin::E2E {
namespace {

void set(VdrInstance& vdr, const Grid& givens) {
  ASSERT_EQ(vdr.command("PLUG zifora SET " + numbers_text(givens)).code, 900);
}

std::string givens_text(VdrInstance& vdr) {
  return vdr.command("PLUG zifora GET").text().substr(0, 89);
}

// A count of STATS summed over its lines, e.g. "started".
unsigned stats_total(VdrInstance& vdr, const std::string& name) {
  unsigned total = 0;
  for (const std::string& line : vdr.command("PLUG zifora STATS").lines) {
    const size_t at = line.find(" " + name + "=");
    if (at != std::string::npos) total += unsigned(std::stoul(line.substr(at + name.size() + 2)));
  }
  return total;
}

std::string stats_line(VdrInstance& vdr, const std::string& name) {
  for (const std::string& line : vdr.command("PLUG zifora STATS").lines)
    if (line.rfind(name + " ", 0) == 0) return line;
  return "";
}

// STATUS as key -> value.
std::map<std::string, std::string> status(VdrInstance& vdr) {
  std::map<std::string, std::string> lines;
  for (const std::string& line : vdr.command("PLUG zifora STATUS").lines) {
    const size_t space = line.find(' ');
    lines[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return lines;
}

// Moves the cursor to pos.
void move_to(VdrInstance& vdr, int pos) {
  int at = std::stoi(status(vdr)["cursor"]);
  std::vector<std::string> moves;
  for (; at / 9 < pos / 9; at += 9) moves.push_back("Down");
  for (; at / 9 > pos / 9; at -= 9) moves.push_back("Up");
  for (; at % 9 < pos % 9; ++at) moves.push_back("Right");
  for (; at % 9 > pos % 9; --at) moves.push_back("Left");
  if (!moves.empty()) vdr.keys(moves);
}

// Moves the cursor to pos and enters number.
void enter(VdrInstance& vdr, int pos, int number) {
  move_to(vdr, pos);
  vdr.keys({std::to_string(number)});
}

// Play A, start B, change B, kill: VDR comes back on B, and a change
// later two games are started, not three.
class Identity : public BoardTest {};

TEST_F(Identity, AKillAfterANewGameCountsEachStartOnce) {
  ASSERT_TRUE(start());
  const Grid a = solution_without({40, 41});
  const Grid b = solution_without({40, 42});
  set(vdr, a);
  open_board(vdr);
  vdr.keys({"1"});
  EXPECT_EQ(stats_total(vdr, "started"), 1u);
  set(vdr, b);
  vdr.keys({"2"});
  EXPECT_EQ(stats_total(vdr, "started"), 2u);
  vdr.kill_now();
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  EXPECT_EQ(givens_text(vdr), numbers_text(b));
  open_board(vdr);
  vdr.keys({"3"});
  EXPECT_EQ(stats_total(vdr, "started"), 2u);
}

// Solve, Ok, kill, solve again: one solve, whatever the board came back on.
// The game file holds the game before its solve; the new puzzle is held
// back, so the board waits for it when VDR is killed.
TEST_F(Identity, AKillAfterASolveCountsItOnce) {
  VdrOptions options;
  options.setup = {"zifora.Difficulty = 2"};
  options.plugin_files = {{"hold", ""}};
  options.zifora_args = {"--hold-generation={dir}/cfg/plugins/zifora/hold"};
  ASSERT_TRUE(start(options));
  const Grid a = solution_without({40, 41});
  set(vdr, a);
  open_board(vdr);
  enter(vdr, 41, solution(41));
  EXPECT_TRUE(vdr.poll(
      [&] { return vdr.plugin_file("zifora-game").find(numbers_text(a)) != std::string::npos; }));
  enter(vdr, 40, solution(40));
  wait_screen(vdr, box_shown, "the congratulations");
  EXPECT_EQ(stats_total(vdr, "solved"), 1u);
  vdr.keys({"Ok"});
  EXPECT_TRUE(vdr.poll([&] { return givens_text(vdr) != numbers_text(a); }));
  vdr.kill_now();
  vdr.restart();
  ASSERT_TRUE(vdr.running());
  open_board(vdr);
  if (givens_text(vdr) == numbers_text(a) && status(vdr)["solved"] == "0") {
    enter(vdr, 40, solution(40));
    wait_screen(vdr, box_shown, "the congratulations again");
  }
  EXPECT_EQ(stats_total(vdr, "solved"), 1u);
  EXPECT_EQ(stats_total(vdr, "started"), 1u);
}

// ---- today's puzzle keeps its date ----

// The local time of a date as seconds since 1970.
long long local_seconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return static_cast<long long>(std::mktime(&t));
}

const char CLOCK_FILE[] = "zifora-test-clock";

void set_clock(VdrInstance& vdr, long long seconds) {
  std::ofstream(vdr.plugin_dir() / CLOCK_FILE) << seconds << "\n";
}

bool solve_grid(Grid& grid) {
  for (int pos = 0; pos < 81; ++pos) {
    if (grid[pos]) continue;
    for (int n = 1; n <= 9; ++n) {
      bool free = true;
      for (int k = 0; k < 81 && free; ++k)
        if (grid[k] == n && (k / 9 == pos / 9 || k % 9 == pos % 9 ||
                             (k / 27 == pos / 27 && k % 9 / 3 == pos % 9 / 3)))
          free = false;
      if (!free) continue;
      grid[pos] = n;
      if (solve_grid(grid)) return true;
    }
    grid[pos] = 0;
    return false;
  }
  return true;
}

// The open cells of the board's puzzle with their solution, in order.
std::vector<std::pair<int, int>> open_cells(VdrInstance& vdr) {
  const std::string text = givens_text(vdr);
  Grid grid{};
  int pos = 0;
  for (char c : text)
    if (c != '+') grid[pos++] = c == '_' ? 0 : c - '0';
  Grid solved = grid;
  EXPECT_TRUE(solve_grid(solved));
  std::vector<std::pair<int, int>> cells;
  for (int p = 0; p < 81; ++p)
    if (!grid[p]) cells.push_back({p, solved[p]});
  return cells;
}

void open_todays_puzzle(VdrInstance& vdr) {
  vdr.keys({"Blue"});
  vdr.wait_title("Commands");
  vdr.choose("Today's puzzle");
  EXPECT_TRUE(
      vdr.poll([&] { return status(vdr)["status"].find("Today's puzzle") != std::string::npos; }));
}

// Monday's puzzle opened at 23:59:20 and solved at 00:00:31 counts for
// Monday and is named by its date; Today's puzzle then opens Tuesday's,
// which makes the streak two days.
TEST_F(Identity, TodaysPuzzleSolvedAfterMidnightKeepsItsDate) {
  VdrOptions options;
  options.plugin_files = {{CLOCK_FILE, std::to_string(local_seconds(2027, 1, 4, 23, 59, 20))}};
  options.zifora_args = {std::string("--clock-file={dir}/cfg/plugins/zifora/") + CLOCK_FILE};
  ASSERT_TRUE(start_on_board(options));
  open_todays_puzzle(vdr);
  const std::string monday = givens_text(vdr);
  const auto cells = open_cells(vdr);
  ASSERT_GE(cells.size(), 2u);
  for (size_t k = 0; k + 2 < cells.size(); ++k) enter(vdr, cells[k].first, cells[k].second);
  set_clock(vdr, local_seconds(2027, 1, 5, 0, 0, 31));
  enter(vdr, cells[cells.size() - 2].first, cells[cells.size() - 2].second);
  EXPECT_NE(status(vdr)["status"].find("Puzzle of 4 January"), std::string::npos)
      << status(vdr)["status"];
  enter(vdr, cells.back().first, cells.back().second);
  wait_screen(vdr, box_shown, "the congratulations");
  EXPECT_NE(stats_line(vdr, "daily").find("solved=1 unaided=1"), std::string::npos);
  EXPECT_NE(stats_line(vdr, "daily").find("streak=1"), std::string::npos);
  EXPECT_NE(vdr.plugin_file("zifora-stats").find(" 1 2027-01-04 "), std::string::npos)
      << vdr.plugin_file("zifora-stats");
  // Ok, then Today's puzzle: Tuesday's, solved too.
  vdr.keys({"Ok"});
  open_todays_puzzle(vdr);
  EXPECT_NE(givens_text(vdr), monday);
  for (const auto& cell : open_cells(vdr)) enter(vdr, cell.first, cell.second);
  wait_screen(vdr, box_shown, "the congratulations on Tuesday");
  EXPECT_NE(stats_line(vdr, "daily").find("solved=2"), std::string::npos);
  EXPECT_NE(stats_line(vdr, "daily").find("streak=2"), std::string::npos)
      << stats_line(vdr, "daily");
}

// ---- the probe: kills at random moments of a solve and a new puzzle ----

// Not run with the suite (--gtest_also_run_disabled_tests): each round sets
// a puzzle of two open cells, fills one, queues the number that solves it
// and Ok (a new puzzle) and kills VDR a random time later; after the
// restart a puzzle left unsolved is solved. Every puzzle is then started
// and solved once.
TEST_F(Identity, DISABLED_ProbeKillsAtRandomMoments) {
  ASSERT_TRUE(start());
  std::mt19937 random(std::random_device{}());
  const int ROUNDS = 50;
  int resolved = 0, came_back_new = 0;
  for (int round = 1; round <= ROUNDS; ++round) {
    Grid p = solution_grid();
    p[40] = 0;
    // Each round its own puzzle: another cell open too, filled first.
    const int other = round % 2 ? 0 : 80;
    p[other] = 0;
    set(vdr, p);
    open_board(vdr);
    enter(vdr, other, solution(other));
    move_to(vdr, 40);
    // The solving number and Ok queued, handled while VDR is killed.
    ASSERT_EQ(vdr.command("HITK " + std::to_string(solution(40))).code, 250);
    ASSERT_EQ(vdr.command("HITK Ok").code, 250);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));  // the kill's moment
    vdr.kill_now();
    vdr.restart();
    ASSERT_TRUE(vdr.running());
    open_board(vdr);
    if (givens_text(vdr) == numbers_text(p) && status(vdr)["solved"] == "0") {
      ++resolved;
      // The first number may have gone with the kill too.
      enter(vdr, other, solution(other));
      enter(vdr, 40, solution(40));
      wait_screen(vdr, box_shown, "the congratulations after the restart");
    } else if (givens_text(vdr) != numbers_text(p)) {
      ++came_back_new;
    }
    vdr.keys({"Back"});
    vdr.wait_no_osd();
    EXPECT_EQ(stats_total(vdr, "started"), unsigned(round)) << "round " << round;
    EXPECT_EQ(stats_total(vdr, "solved"), unsigned(round)) << "round " << round;
  }
  std::printf(
      "probe: %d rounds, %d solved again after the restart, %d back on the new puzzle, "
      "started=%u solved=%u\n",
      ROUNDS, resolved, came_back_new, stats_total(vdr, "started"), stats_total(vdr, "solved"));
}

}  // namespace
}  // namespace ZiforaPlugin::E2E
