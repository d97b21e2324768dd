// The statistics screen of the command menu: one line per band, then one for
// today's puzzle, each with its games started, solved, and solved without a
// hint, and the best and the mean time; below them, the daily streak. Back or
// OK returns to the board. The columns are placed as the skin draws them; if
// the table is wider than the menu, each line's name stands on a row of its
// own above its numbers ("easy:").
#ifndef ZIFORA_STATSMENU_H
#define ZIFORA_STATSMENU_H

#include <array>
#include <string>
#include <vector>

#include "game/statistics.h"
#include "game/tablelayout.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// The statistics screen.
class StatsMenu : public cOsdMenu {
 public:
  /// Shows the counts of stats as they are now, with the streak as it stands on
  /// today (a day number).
  StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today);
  void Display() override;
  eOSState ProcessKey(eKeys key) override;

 private:
  // A row's cells: the line's name, the counts and the two times.
  static constexpr int CELLS = TABLE_TABS + 1;
  using Row = std::array<std::string, CELLS>;
  void build();

  std::vector<Row> rows;  // The header comes first.
  std::string streak;
  TabColumns columns{};
  bool names_apart = false;
};

}  // namespace ZiforaPlugin

#endif
