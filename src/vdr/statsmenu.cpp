#include "vdr/statsmenu.h"

#include <algorithm>
#include <climits>

#include "game/hints.h"
#include "game/playtime.h"
#include "vdr/i18n.h"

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

// cSkinDisplayMenu::Tab is for the skins; a derived class may name it.
struct TabReader : cSkinDisplayMenu {
  static int tab(cSkinDisplayMenu* menu, int n) { return (menu->*(&TabReader::Tab))(n); }
};
}  // namespace

StatsMenu::StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today)
    : cOsdMenu(tr("Statistics")), fitted(false) {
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
  // Until the skin's row is known: all six across, a quarter character apart.
  build(fit(0, cSkinDisplay::AvgCharWidth() / 4));
}

TableFit StatsMenu::fit(int row_width, int gap) const {
  const cFont* font = cFont::GetFont(fontOsd);
  std::vector<TableWidths> widths;
  for (const Row& r : rows) {
    TableWidths w{};
    for (size_t i = 0; i < r.size(); ++i) w[i] = font->Width(r[i].c_str());
    widths.push_back(w);
  }
  return fit_table(widths, row_width > 0 ? row_width : INT_MAX, cSkinDisplay::AvgCharWidth(), gap);
}

void StatsMenu::build(const TableFit& fit) {
  Clear();
  const auto& c = fit.cols;
  SetCols(c[0], c[1], c[2], c[3], c[4]);
  for (const Row& row : rows) {
    if (fit.two_rows) {
      add_line(*this, row[0] + "\t" + row[1] + "\t" + row[2] + "\t" + row[3]);
      add_line(*this, "\t" + row[4] + "\t" + row[5]);
      continue;
    }
    std::string text = row[0];
    for (size_t i = 1; i < row.size(); ++i) text += "\t" + row[i];
    add_line(*this, text);
  }
  add_line(*this, "");
  add_line(*this, streak);
}

// The skin's row is known once its menu has shown items: the first tab and
// the width the skin leaves right of it. Items are drawn in the OSD font;
// VDR counts columns in average characters.
void StatsMenu::Display() {
  cOsdMenu::Display();
  if (fitted) return;
  fitted = true;
  cSkinDisplayMenu* menu = cSkinDisplay::Current() ? DisplayMenu() : nullptr;
  if (!menu || menu->EditableWidth() <= 0) return;
  const int row = TabReader::tab(menu, 1) + menu->EditableWidth();
  build(fit(row, cFont::GetFont(fontOsd)->Width(" ")));
  cOsdMenu::Display();
}

eOSState StatsMenu::ProcessKey(eKeys key) {
  const eOSState state = cOsdMenu::ProcessKey(key);
  if (state == osUnknown && key == kOk) return osBack;
  return state;
}

}  // namespace ZiforaPlugin
