// Every message VDR shows on its message line (Skins.Message), as status
// monitors hear it, kept for the tests to read: a message shown while no
// menu is open, or shown only briefly, is still read back.
#ifndef TESTDISPLAY_MESSAGE_LOG_H
#define TESTDISPLAY_MESSAGE_LOG_H

#include <vdr/status.h>

#include <mutex>
#include <string>

namespace ZiforaPlugin::TestDisplay {

class MessageLog : public cStatus {
 public:
  // "messages <count>", then the messages shown so far, oldest first, one a
  // line (SVDRP sends no empty reply, nor one ending in a line feed).
  std::string text();

 protected:
  void OsdStatusMessage(const char* message) override;

 private:
  std::mutex mutex;
  int count = 0;
  std::string shown;  // each message after a line feed
};

}  // namespace ZiforaPlugin::TestDisplay

#endif
