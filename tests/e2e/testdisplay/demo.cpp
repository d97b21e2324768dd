/*
 * Opens and closes a two-coloured OSD on VDR's main thread: the hook takes the last request by
 * exchange(), so it is acted on once and replaces any still waiting.
 */
#include "demo.h"

#include <vdr/osd.h>

namespace ZiforaPlugin::TestDisplay {

Demo::~Demo() { delete osd; }

void Demo::main_thread_hook() {
  Want want = wanted.exchange(NONE);
  if (want == CLOSE) {
    delete osd;
    osd = nullptr;
  } else if (want == OPEN && !osd) {
    osd = cOsdProvider::NewOsd(DEMO_LEFT, DEMO_TOP);
    tArea area = {0, 0, 409, 409, 4};
    if (osd->SetAreas(&area, 1) == oeOk) {
      osd->DrawRectangle(0, 0, 204, 409, DEMO_LEFT_COLOUR);
      osd->DrawRectangle(205, 0, 409, 409, DEMO_RIGHT_COLOUR);
      osd->Flush();
    }
  }
}

}  // namespace ZiforaPlugin::TestDisplay
