// A palette OSD that the rig's own tests open through SVDRP, drawn on
// VDR's main thread like a plugin's board.
#ifndef TESTDISPLAY_DEMO_H
#define TESTDISPLAY_DEMO_H

#include <atomic>

class cOsd;

namespace ZiforaPlugin::TestDisplay {

// 410x410 pixels, 4 bpp, at (DEMO_LEFT, DEMO_TOP): left half DEMO_LEFT_COLOUR,
// right half DEMO_RIGHT_COLOUR.
constexpr int DEMO_LEFT = 155;
constexpr int DEMO_TOP = 83;
constexpr unsigned DEMO_LEFT_COLOUR = 0xFF112233;
constexpr unsigned DEMO_RIGHT_COLOUR = 0x80FF0000;

class Demo {
 public:
  ~Demo();
  void request(bool open) { wanted = open ? OPEN : CLOSE; }  // any thread
  void main_thread_hook();

 private:
  enum Want { NONE, OPEN, CLOSE };
  std::atomic<Want> wanted{NONE};
  cOsd* osd = nullptr;
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
