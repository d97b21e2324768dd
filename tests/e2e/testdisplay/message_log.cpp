#include "message_log.h"

namespace ZiforaPlugin::TestDisplay {

std::string MessageLog::text() {
  std::lock_guard<std::mutex> lock(mutex);
  return "messages " + std::to_string(count) + shown;
}

// VDR reports the end of a message as a null one.
void MessageLog::OsdStatusMessage(const char* message) {
  if (!message) return;
  std::lock_guard<std::mutex> lock(mutex);
  ++count;
  shown += '\n';
  shown += message;
}

}  // namespace ZiforaPlugin::TestDisplay
