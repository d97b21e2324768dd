#include "statsmenu.h"

#include "difficulty.h"
#include "i18n.h"
#include "playtime.h"

namespace ZiforaPlugin {

namespace {
// Column widths in characters: the line's name, then the counts.
const int NAME_COLUMN = 16;
const int COUNT_COLUMN = 9;

std::string time_text(const Zifora::StatsRecord& record, uint32_t seconds) {
  if (record.solved == 0) return "-";
  char text[Zifora::PLAY_TIME_TEXT];
  Zifora::format_play_time(seconds, text);
  return text;
}

void add_line(cOsdMenu& menu, const std::string& text) {
  menu.Add(new cOsdItem(text.c_str(), osUnknown, false));
}
}  // namespace

StatsMenu::StatsMenu(const Zifora::Statistics& stats, int32_t today)
    : cOsdMenu(tr("Statistics"), NAME_COLUMN, COUNT_COLUMN, COUNT_COLUMN, COUNT_COLUMN,
               COUNT_COLUMN) {
  add_line(*this, std::string("\t") + tr("Started") + "\t" + tr("Solved") + "\t" +
                      tr("Without hint") + "\t" + tr("Best") + "\t" + tr("Mean"));
  for (int i = 0; i < Zifora::STATS_LINES; ++i) {
    const Zifora::StatsLine line = Zifora::StatsLine(i);
    const Zifora::StatsRecord& r = stats.record(line);
    const char* name =
        line == Zifora::StatsLine::DAILY ? tr("Today's puzzle") : tr(DIFFICULTY_NAMES[i + 1]);
    add_line(*this, std::string(name) + "\t" + std::to_string(r.started) + "\t" +
                        std::to_string(r.solved) + "\t" + std::to_string(r.unaided) + "\t" +
                        time_text(r, r.best) + "\t" + time_text(r, Zifora::Statistics::mean(r)));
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
