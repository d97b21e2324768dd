// The statistics screen of the command menu: one line a band, then today's
// puzzle, each with its games started, solved, solved without a hint, and
// the best and the mean time; below them the daily streak. Back or OK
// returns to the board. The columns are placed as the skin draws them;
// where the table is wider than the menu, each line's name stands on a row
// of its own above its numbers ("easy:").
#ifndef ZIFORA_STATSMENU_H
#define ZIFORA_STATSMENU_H

#include <array>
#include <string>
#include <vector>

#include "game/statistics.h"
#include "game/tablelayout.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

class StatsMenu : public cOsdMenu {
 public:
  StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today);
  void Display() override;
  eOSState ProcessKey(eKeys key) override;

 private:
  // The line's name, the counts, the two times.
  static constexpr int CELLS = TABLE_TABS + 1;
  using Row = std::array<std::string, CELLS>;
  void build();

  std::vector<Row> rows;  // the header first
  std::string streak;
  TabColumns columns{};
  bool names_apart = false;
};

}  // namespace ZiforaPlugin

#endif
