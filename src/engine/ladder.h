// The ladder of techniques, easiest first: for each its band, score, name
// and the finder that looks for it; the searches that climb it.
#ifndef ZIFORA_LADDER_H
#define ZIFORA_LADDER_H

#include "engine/candidates.h"
#include "engine/step.h"
#include "engine/techniques.h"

namespace Zifora {

// "hidden-single", "x-wing", "aic" ...: both hidden singles share a name.
const char* technique_name(Technique t);
// The score on the usual scale: 1.2 for a hidden single in a region ... 10 for a guess.
double technique_score(Technique t);
Band technique_band(Technique t);
// The hardest technique of the band.
Technique band_ceiling(Band b);

// The easiest step of the ladder on board, up to forcing chains; false when
// none makes progress (then only a guess does).
bool find_step(const Candidates& board, Step& step);

// find_step along a path: remembers the candidates each technique last
// found nothing in, and looks again only at what involves a change.
class Ladder {
 public:
  bool find(const Candidates& board, Step& step);

 private:
  struct Seen {
    bool known = false;
    CellSet with[10];
  };
  // What board lost since technique t last found nothing.
  void changes(const Candidates& board, int t, Changes& fresh) const;
  void failed(const Candidates& board, int t);

  Seen seen[TECHNIQUES];
};

}  // namespace Zifora

#endif
