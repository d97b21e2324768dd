#include "vdr/statsmenu.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/hints.h"
#include "game/playtime.h"
#include "vdr/i18n.h"

namespace ZiforaPlugin {

namespace {
// The line's name, the counts, the two times.
constexpr int COLUMNS = 6;
using Row = std::array<std::string, COLUMNS>;

std::string time_text(const ZiforaPlugin::StatsRecord& record, uint32_t seconds) {
  if (record.solved == 0) return "-";
  char text[ZiforaPlugin::PLAY_TIME_TEXT];
  ZiforaPlugin::format_play_time(seconds, text);
  return text;
}

Row row_of(const char* name, const ZiforaPlugin::StatsRecord& r) {
  return {name,
          std::to_string(r.started),
          std::to_string(r.solved),
          std::to_string(r.unaided),
          time_text(r, r.best),
          time_text(r, ZiforaPlugin::Statistics::mean(r))};
}

void add_line(cOsdMenu& menu, const std::string& text) {
  menu.Add(new cOsdItem(text.c_str(), osUnknown, false));
}
}  // namespace

// Each column as wide as its longest text in the menu's font and a quarter
// character more, so the table fits the narrow menus of small screens
// wherever its texts allow; VDR counts the columns in average characters.
StatsMenu::StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today)
    : cOsdMenu(tr("Statistics")) {
  std::vector<Row> rows;
  rows.push_back({"", tr("Started"), tr("Solved"), tr("No hint"), tr("Best"), tr("Mean")});
  for (int i = 0; i < ZiforaPlugin::STATS_LINES; ++i) {
    const ZiforaPlugin::StatsLine line = ZiforaPlugin::StatsLine(i);
    const char* name =
        line == ZiforaPlugin::StatsLine::DAILY ? tr("Daily") : tr(DIFFICULTY_NAMES[i + 1]);
    rows.push_back(row_of(name, stats.record(line)));
  }
  const cFont* font = cFont::GetFont(fontOsd);
  const int character = cSkinDisplay::AvgCharWidth();
  int widths[COLUMNS - 1] = {};
  for (const Row& row : rows)
    for (int c = 0; c < COLUMNS - 1; ++c)
      widths[c] = std::max(widths[c], font->Width(row[c].c_str()));
  for (int& width : widths) width = (width + character / 4 + character - 1) / character;
  SetCols(widths[0], widths[1], widths[2], widths[3], widths[4]);
  for (const Row& row : rows) {
    std::string text = row[0];
    for (int c = 1; c < COLUMNS; ++c) text += "\t" + row[c];
    add_line(*this, text);
  }
  add_line(*this, "");
  add_line(*this, *cString::sprintf(tr("Days in a row: %u"), unsigned(stats.streak(today))));
}

eOSState StatsMenu::ProcessKey(eKeys key) {
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state == osUnknown && key == kOk) return osBack;
  return state;
}

}  // namespace ZiforaPlugin
