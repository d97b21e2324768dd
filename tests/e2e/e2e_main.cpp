// main() of every e2e binary: the tests and their VDRs run in a network
// namespace of their own with only loopback up, so nothing leaves the
// machine and parallel tests never share a port.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool enter_private_network() {
  if (unshare(CLONE_NEWNET) != 0) {
    fprintf(stderr, "unshare(CLONE_NEWNET): %s (the e2e tests need root)\n", strerror(errno));
    return false;
  }
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq ifr{};
  strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = fd >= 0 && ioctl(fd, SIOCGIFFLAGS, &ifr) == 0 &&
            (ifr.ifr_flags |= IFF_UP, ioctl(fd, SIOCSIFFLAGS, &ifr) == 0);
  if (!up) fprintf(stderr, "cannot bring lo up: %s\n", strerror(errno));
  if (fd >= 0) close(fd);
  return up;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests (ctest's discovery at build time) starts no VDR.
  if (!::testing::GTEST_FLAG(list_tests) && !enter_private_network()) return 1;
  return RUN_ALL_TESTS();
}
