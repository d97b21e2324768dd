/*
 * Speaks SVDRP over one TCP socket to the loopback address: connect opens it and consumes the
 * greeting, then send writes a command and parses the reply that follows. Bytes received beyond
 * the current line wait in buffer for the next read_line, so closing clears them along with the
 * socket. A failed write or reply closes the connection, and send then returns code 0 until
 * connect succeeds again.
 */
#include "tests/e2e/svdrp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace ZiforaPlugin::E2E {

std::string Reply::text() const {
  std::string out;
  for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

SvdrpClient::~SvdrpClient() { close(); }

bool SvdrpClient::connect(int port) {
  close();
  fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    close();
    return false;
  }
  if (read_reply(10000).code != 220) {
    close();
    return false;
  }
  return true;
}

void SvdrpClient::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
  buffer.clear();
}

bool SvdrpClient::read_line(std::string& line, int timeout_ms) {
  for (;;) {
    size_t end = buffer.find('\n');
    if (end != std::string::npos) {
      line = buffer.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      buffer.erase(0, end + 1);
      return true;
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, n);
  }
}

Reply SvdrpClient::read_reply(int timeout_ms) {
  Reply reply;
  std::string line;
  while (fd >= 0 && read_line(line, timeout_ms)) {
    if (line.size() < 3) break;
    reply.lines.push_back(line.size() > 4 ? line.substr(4) : "");
    // A '-' after the code announces more lines: "214-a" then "214 b" gives code 214 with lines
    // "a" and "b".
    if (line.size() < 4 || line[3] != '-') {
      reply.code = atoi(line.substr(0, 3).c_str());
      return reply;
    }
  }
  close();
  return Reply{};
}

Reply SvdrpClient::send(const std::string& command, int timeout_ms) {
  if (fd < 0) return Reply{};
  std::string out = command + "\r\n";
  // MSG_NOSIGNAL makes a write to a vanished peer return an error instead of raising SIGPIPE,
  // which would by default end the process.
  if (::send(fd, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) {
    close();
    return Reply{};
  }
  return read_reply(timeout_ms);
}

}  // namespace ZiforaPlugin::E2E
