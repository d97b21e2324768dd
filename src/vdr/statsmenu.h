// The statistics screen of the command menu: one line a band, then today's
// puzzle, each with its games started, solved, solved without a hint, and
// the best and the mean time; below them the daily streak. Back or OK
// returns to the board. The columns are laid out for the skin's menu when
// it is shown: as narrow as their texts and a space allow, and where six do
// not fit across, the times on a row of their own under each line.
#ifndef ZIFORA_STATSMENU_H
#define ZIFORA_STATSMENU_H

#include <array>
#include <string>
#include <vector>

#include "game/statistics.h"
#include "screen/tablefit.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

class StatsMenu : public cOsdMenu {
 public:
  StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today);
  eOSState ProcessKey(eKeys key) override;
  void Display() override;

 private:
  using Row = std::array<std::string, TABLE_COLUMNS>;
  // The columns for a row this wide (pixels; 0: any) and a gap between them.
  TableFit fit(int row_width, int gap) const;
  void build(const TableFit& fit);

  std::vector<Row> rows;  // the heading, then one a line
  std::string streak;
  bool fitted;
};

}  // namespace ZiforaPlugin

#endif
