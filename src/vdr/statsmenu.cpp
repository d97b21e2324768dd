#include "vdr/statsmenu.h"

#include <algorithm>

#include "game/difficulty.h"
#include "game/playtime.h"
#include "vdr/i18n.h"
#include "vdr/skincolumns.h"

namespace ZiforaPlugin {

namespace {

std::string time_text(const ZiforaPlugin::StatsRecord& record, uint32_t seconds) {
  if (record.solved == 0) return "-";
  char text[ZiforaPlugin::PLAY_TIME_TEXT];
  ZiforaPlugin::format_play_time(seconds, text);
  return text;
}

void add_line(cOsdMenu& menu, const std::string& text) {
  menu.Add(new cOsdItem(text.c_str(), osUnknown, false));
}

// Returns the widest text of each column in the font, from column first on.
template <class Rows>
std::vector<int> column_widths(const Rows& rows, const cFont* font, size_t first) {
  std::vector<int> widths;
  for (const auto& row : rows)
    for (size_t c = first; c < row.size(); ++c) {
      if (widths.size() <= c - first) widths.resize(c - first + 1);
      widths[c - first] = std::max(widths[c - first], font->Width(row[c].c_str()));
    }
  return widths;
}

}  // namespace

StatsMenu::StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today)
    : cOsdMenu(tr("Statistics")) {
  rows.push_back({"", tr("Started"), tr("Solved"), tr("No hint"), tr("Best"), tr("Mean")});
  for (int i = 0; i < ZiforaPlugin::STATS_LINES; ++i) {
    const ZiforaPlugin::StatsLine line = ZiforaPlugin::StatsLine(i);
    const char* name =
        line == ZiforaPlugin::StatsLine::DAILY ? tr("Daily") : tr(DIFFICULTY_NAMES[i + 1]);
    const ZiforaPlugin::StatsRecord& r = stats.record(line);
    rows.push_back({name, std::to_string(r.started), std::to_string(r.solved),
                    std::to_string(r.unaided), time_text(r, r.best),
                    time_text(r, ZiforaPlugin::Statistics::mean(r))});
  }
  streak = *cString::sprintf(tr("Days in a row: %u"), unsigned(stats.streak(today)));
  // Until a skin measures them, each column is as wide as its longest text in
  // VDR's font and a quarter character more, in average characters.
  const int character = cSkinDisplay::AvgCharWidth();
  const std::vector<int> widths = column_widths(rows, cFont::GetFont(fontOsd), 0);
  for (int c = 0; c < TABLE_TABS; ++c)
    columns[c] = (widths[c] + character / 4 + character - 1) / character;
  build();
}

void StatsMenu::build() {
  Clear();
  SetCols(columns[0], columns[1], columns[2], columns[3], columns[4]);
  for (const Row& row : rows) {
    // Standing apart, a name heads its row of numbers, as a label does.
    if (names_apart && !row[0].empty()) add_line(*this, row[0] + ":");
    std::string text = names_apart ? row[1] : row[0] + "\t" + row[1];
    for (int c = 2; c < CELLS; ++c) text += "\t" + row[c];
    add_line(*this, text);
  }
  add_line(*this, "");
  add_line(*this, streak);
}

void StatsMenu::Display() {
  cOsdMenu::Display();
  SkinColumns skin;
  if (!skin.valid() || skin.width() <= 0) return;
  const cFont* font = skin.font();
  auto tabs = [&](const TabColumns& tried) {
    const SkinColumns::Tabs probed = skin.probe(tried);
    TabOffsets offsets{};
    for (int n = 0; n < TABLE_TABS; n++)
      if (tried[n]) offsets[n] = skin.offset(tried, probed, n);
    return offsets;
  };
  // Two spaces between columns, so that a name and a count never read as one word.
  const int gap = 2 * font->Width(" ");
  // A skin that keeps its tabs to itself may place them wider than VDR
  // reckons (EnigmaNG does), so an eighth of the row is kept in reserve.
  const bool tabs_told = skin.probe({1}).offsets[0] > 0;
  const int width = tabs_told ? skin.width() : skin.width() - skin.width() / 8;
  TableLayout layout = table_layout(column_widths(rows, font, 0), gap, width, tabs);
  bool apart = false;
  if (!layout.fits) {
    const TableLayout narrow = table_layout(column_widths(rows, font, 1), gap, width, tabs);
    if (narrow.fits) {
      layout = narrow;
      apart = true;
    }
  }
  if (layout.columns != columns || apart != names_apart) {
    columns = layout.columns;
    names_apart = apart;
    build();
  }
  // Measuring drew on the menu, so all of it is drawn again.
  cOsdMenu::Display();
}

eOSState StatsMenu::ProcessKey(eKeys key) {
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state == osUnknown && key == kOk) return osBack;
  return state;
}

}  // namespace ZiforaPlugin
