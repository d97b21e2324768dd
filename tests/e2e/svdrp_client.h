// A minimal SVDRP client: one connection, one command at a time.
#ifndef E2E_SVDRP_CLIENT_H
#define E2E_SVDRP_CLIENT_H

#include <string>
#include <vector>

namespace ZiforaPlugin::E2E {

struct Reply {
  int code = 0;                    // 0 when the connection failed
  std::vector<std::string> lines;  // text after "NNN-" / "NNN "
  std::string text() const;        // the lines joined by "\n"
};

class SvdrpClient {
 public:
  SvdrpClient() = default;
  SvdrpClient(const SvdrpClient&) = delete;
  SvdrpClient& operator=(const SvdrpClient&) = delete;
  ~SvdrpClient();

  // Connects to 127.0.0.1:port and reads the greeting; false if refused.
  bool connect(int port);
  bool connected() const { return fd >= 0; }
  // Sends one command and reads its whole reply, each read within timeout_ms.
  Reply send(const std::string& command, int timeout_ms = 10000);
  void close();

 private:
  bool read_line(std::string& line, int timeout_ms);
  Reply read_reply(int timeout_ms);
  int fd = -1;
  std::string buffer;
};

}  // namespace ZiforaPlugin::E2E

#endif
