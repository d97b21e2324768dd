// paintbench: a bench-only VDR plugin. Once VDR runs it paints the board
// into VDR's memory OSD (from the output plugin loaded before it) again and
// again, times every full paint and writes median and p99 to a file.
#include <vdr/plugin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "screen/boardstate.h"
#include "screen/layout.h"
#include "screen/style.h"
#include "vdr/painter.h"

namespace ZiforaPlugin::PaintBench {

struct Config {
  const char* name;
  int width, height;
  int look;
  bool true_colour;
  bool notes = false;  // nine notes in every empty cell, with the cursor's number highlighted
};

const Config CONFIGS[] = {
    {"720x576 classic 4-bit", 720, 576, LOOK_CLASSIC, false},
    {"720x576 modern 4-bit", 720, 576, LOOK_MODERN, false},
    {"720x576 modern true colour", 720, 576, LOOK_MODERN, true},
    {"1920x1080 modern true colour", 1920, 1080, LOOK_MODERN, true},
    {"720x576 classic 4-bit, notes", 720, 576, LOOK_CLASSIC, false, true},
    {"1920x1080 modern, notes", 1920, 1080, LOOK_MODERN, true, true},
};

class Plugin : public cPlugin {
 public:
  const char* Version() override { return "1.0"; }
  const char* Description() override { return "Board paint benchmark"; }
  const char* CommandLineHelp() override {
    return "  --out=FILE   where the figures go\n  --rounds=N   paints per configuration (default "
           "500)\n";
  }
  bool ProcessArgs(int argc, char* argv[]) override;
  void MainThreadHook() override;

 private:
  std::string run(const Config& config);
  std::string out;
  int rounds = 500;
  bool done = false;
  int hooks = 0;
};

bool Plugin::ProcessArgs(int argc, char* argv[]) {
  for (int i = 1; i < argc; i++) {
    if (strncmp(argv[i], "--out=", 6) == 0)
      out = argv[i] + 6;
    else if (strncmp(argv[i], "--rounds=", 9) == 0)
      rounds = std::max(1, atoi(argv[i] + 9));
    else
      return false;
  }
  return !out.empty();
}

// Returns a puzzle in play, with givens, entered numbers and marks; the
// possible numbers are shown.
Zifora::Puzzle bench_puzzle() {
  Zifora::Random random(1);
  Zifora::Puzzle puzzle(30, true, random);
  for (unsigned p = 0, entered = 0; p < 81 && entered < 12; p++)
    if (!puzzle.given(p) && puzzle.next_number(p)) {
      puzzle.set(p, puzzle.next_number(p));
      if (++entered % 3 == 0) puzzle.toggle_mark(p);
    }
  return puzzle;
}

// Returns a line with the name and the count, median, p99 and worst of the
// times.
std::string figures(const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  char line[200];
  snprintf(line, sizeof line, "%-30s %6zu %9.3f %9.3f %9.3f\n", name, ms.size(), ms[ms.size() / 2],
           ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
  return line;
}

std::string Plugin::run(const Config& c) {
  const Style& style = style_of(c.look);
  const ScreenGeometry screen{
      c.width,
      c.height,
      {c.width * 8 / 100, c.height * 8 / 100, c.width * 87 / 100, c.height * 84 / 100}};
  // How the board is shown at the screen's size: in true colour or in palette areas.
  const BoardPlan plan = board_plans(screen, style.extras, c.true_colour).front();
  const Layout& layout = plan.layout;
  cOsd* osd = cOsdProvider::NewOsd(plan.osd.x, plan.osd.y);
  tArea areas[Painter::MOST_AREAS];
  const int count = Painter::areas(plan, areas);
  char line[200];
  if (!osd || osd->SetAreas(areas, count) != oeOk) {
    delete osd;
    snprintf(line, sizeof line, "%-30s  areas refused\n", c.name);
    return line;
  }
  const Zifora::Puzzle puzzle = bench_puzzle();
  BoardState state;
  set_cells(state, puzzle);
  state.key_labels = {"Next number", "Mark", "Jump", "Commands"};
  state.cursor = 40;
  state.show_possibles_pattern = true;
  state.status = "Status";
  if (c.notes) {
    for (unsigned p = 0; p < 81; p++)
      if (!puzzle.get(p)) state.small_digits[p] = 0x3FE;
    state.highlight = puzzle.get(40) ? puzzle.get(40) : 5;
  }
  Painter painter;
  painter.paint(osd, layout, style, state);  // makes the fonts and touches the memory first
  std::vector<double> ms;
  for (int i = 0; i < rounds; i++) {
    state.cursor = Zifora::Pos(i % 81);
    const auto start = std::chrono::steady_clock::now();
    painter.paint(osd, layout, style, state);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  // The floor under any painter: the same area filled with one rectangle and flushed.
  std::vector<double> bare;
  if (!c.notes) {
    for (int i = 0; i < rounds; i++) {
      const auto start = std::chrono::steady_clock::now();
      osd->DrawRectangle(0, 0, plan.osd.width - 1, plan.osd.height - 1,
                         i % 2 ? 0x80102030 : 0x80203040);
      osd->Flush();
      bare.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  delete osd;
  std::string text = figures(c.name, ms);
  if (!bare.empty())
    text +=
        figures(c.true_colour ? "  one fill + flush, 32-bit" : "  one fill + flush, 4-bit", bare);
  return text;
}

void Plugin::MainThreadHook() {
  // A few main loop turns first: VDR has set up its OSD and fonts by then.
  if (done || ++hooks < 20) return;
  done = true;
  std::string text = "configuration                  paints  median ms  p99 ms    worst ms\n";
  for (const Config& c : CONFIGS) text += run(c);
  const std::string temp = out + ".part";
  if (FILE* f = fopen(temp.c_str(), "w")) {
    fputs(text.c_str(), f);
    fclose(f);
    rename(temp.c_str(), out.c_str());
  }
}

}  // namespace ZiforaPlugin::PaintBench

VDRPLUGINCREATOR(ZiforaPlugin::PaintBench::Plugin);
