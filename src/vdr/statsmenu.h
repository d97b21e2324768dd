// The statistics screen of the command menu: one line a band, then today's
// puzzle, each with its games started, solved, solved without a hint, and
// the best and the mean time; below them the daily streak. Back or OK
// returns to the board.
#ifndef ZIFORA_STATSMENU_H
#define ZIFORA_STATSMENU_H

#include "game/statistics.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

class StatsMenu : public cOsdMenu {
 public:
  StatsMenu(const ZiforaPlugin::Statistics& stats, int32_t today);
  eOSState ProcessKey(eKeys key) override;
};

}  // namespace ZiforaPlugin

#endif
