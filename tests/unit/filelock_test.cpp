/*
 * Checks that FileLock lets one writer at a time work on a file, between objects, threads and
 * processes, by means of a lock file beside it. The fixture gives each test its own directory, so
 * what take() creates or clears away shows in the directory listing. Exclusion is shown by a
 * second take() that fails while the first holder has the lock and succeeds after release() or the
 * end of the holding process. A wait of 0 asks for an answer at once, which keeps these checks
 * free of timing.
 */
#include "game/filelock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "game/safefile.h"

namespace {

namespace fs = std::filesystem;
using ZiforaPlugin::FileLock;

class Lock : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the letters it chose over the six X's in place, so it needs the string's own
    // buffer; name is the real path only after the call.
    std::string name = testing::TempDir() + "zifora-lock-XXXXXX";
    ASSERT_NE(mkdtemp(&name[0]), nullptr);
    dir = name;
    // Only the path is set: nothing exists there until a test creates it, and take() has to work
    // without it.
    list = dir + "/zifora-list";
  }
  void TearDown() override { fs::remove_all(dir); }
  void put(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the test goes on.
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    // directory_iterator gives no fixed order; sorting lets tests compare with a plain list.
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string dir;
  std::string list;
};

TEST_F(Lock, OneHolderAtATime) {
  FileLock first, second;
  std::string error;
  ASSERT_TRUE(first.take(list.c_str(), 0, error)) << error;
  EXPECT_TRUE(first.held());
  // Both objects live in one process, so the lock must belong to the FileLock and not to the
  // process as a whole.
  EXPECT_FALSE(second.take(list.c_str(), 0, error));
  EXPECT_FALSE(second.held());
  EXPECT_NE(error.find("another writer holds " + list + ".lock"), std::string::npos) << error;
  first.release();
  EXPECT_TRUE(second.take(list.c_str(), 0, error)) << error;
  // The list is not among the names: locking creates the lock file and leaves the list uncreated.
  EXPECT_EQ(names(), (std::vector<std::string>{"zifora-list.lock"}));
}

// A link names the lock of the file it points to.
TEST_F(Lock, ALinkSharesItsTargetsLock) {
  put("real", "");
  // The relative target is resolved from the link's own directory, hence dir + "/real.lock" below.
  ASSERT_EQ(symlink("real", list.c_str()), 0);
  EXPECT_EQ(FileLock::lock_file(list.c_str()), dir + "/real.lock");
  FileLock through_link, direct;
  std::string error;
  ASSERT_TRUE(through_link.take(list.c_str(), 0, error)) << error;
  EXPECT_FALSE(direct.take((dir + "/real").c_str(), 0, error));
}

// A writer waiting for the lock gets it once the holder lets it go.
TEST_F(Lock, AWaitingWriterGetsTheLockWhenItIsReleased) {
  FileLock holder;
  std::string error;
  ASSERT_TRUE(holder.take(list.c_str(), 0, error));
  std::atomic<bool> returned{false};
  // A plain bool is enough: the thread writes it before it ends and the test reads it after
  // join().
  bool taken = false;
  std::thread waiter([&] {
    FileLock lock;
    std::string e;
    // The long wait makes the release, not the end of the wait, decide the result.
    taken = lock.take(list.c_str(), 60000, e);
    returned = true;
  });
  // Holds whether or not the thread has started yet, so no sleep is needed and a slow machine
  // cannot make it fail.
  EXPECT_FALSE(returned);  // it cannot have the lock before the release
  holder.release();
  waiter.join();
  EXPECT_TRUE(taken);
}

TEST_F(Lock, AWaitThatRunsOutGivesUp) {
  FileLock holder, late;
  std::string error;
  ASSERT_TRUE(holder.take(list.c_str(), 0, error));
  EXPECT_FALSE(late.take(list.c_str(), 30, error));
  EXPECT_NE(error.find("another writer"), std::string::npos) << error;
}

// Another process holds the lock until it ends, however it ends.
TEST_F(Lock, AnotherProcessHoldsItUntilItEnds) {
  // 0 stands for a child that exits by itself, SIGKILL for one that gets no chance to clean up.
  for (int signal_number : {0, SIGKILL}) {
    // The child reports on ready that it tried the lock, then blocks on go until the parent lets
    // it exit or kills it.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FileLock lock;
      std::string e;
      const char ok = lock.take(list.c_str(), 0, e) ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      char c;
      if (read(go[0], &c, 1) < 0) _exit(2);
      // _exit runs no destructors, so even here the end of the process frees the lock, not
      // FileLock's own code.
      _exit(0);
    }
    char ok = 0;
    // Blocks until the child has answered; without it the parent could try the lock first and get
    // it.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // Declared inside the loop so that it is gone before the next child needs the lock.
    FileLock lock;
    std::string error;
    EXPECT_FALSE(lock.take(list.c_str(), 0, error)) << signal_number;
    if (signal_number)
      kill(child, signal_number);
    else
      EXPECT_EQ(write(go[1], "x", 1), 1);
    int status;
    // Only after the child has been waited for is it sure to have ended, so that a wait of 0 is
    // enough below.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(lock.take(list.c_str(), 0, error)) << signal_number << ": " << error;
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  }
}

// New files a killed writer left are removed by the next holder; others stay.
TEST_F(Lock, TheHolderRemovesNewFilesLeftBehind) {
  put("zifora-list", "list\n");
  // The first three are removed: the bare .new, and .new- with six letters or digits. The rest
  // miss by one detail: five or seven characters, an underscore, another file's name, another
  // ending.
  for (const char* name : {"zifora-list.new", "zifora-list.new-Ab12Cd", "zifora-list.new-zzzzzz",
                           "zifora-list.new-Ab12C", "zifora-list.new-Ab12Cde",
                           "zifora-list.new-Ab_2Cd", "zifora-game.new-Ab12Cd", "zifora-list.old"})
    put(name, "left");
  // Its name fits the pattern with six letters, but it is a directory and has to stay.
  fs::create_directory(dir + "/zifora-list.new-dirdir");
  FileLock lock;
  std::string error;
  ASSERT_TRUE(lock.take(list.c_str(), 0, error)) << error;
  EXPECT_EQ(names(), (std::vector<std::string>{"zifora-game.new-Ab12Cd", "zifora-list",
                                               "zifora-list.lock", "zifora-list.new-Ab12C",
                                               "zifora-list.new-Ab12Cde", "zifora-list.new-Ab_2Cd",
                                               "zifora-list.new-dirdir", "zifora-list.old"}));
}

TEST_F(Lock, NoLockWithoutARegularLockFile) {
  FileLock lock;
  std::string error;
  ASSERT_EQ(mkdir((list + ".lock").c_str(), 0755), 0);
  EXPECT_FALSE(lock.take(list.c_str(), 0, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // The directory is missing as well, and take() reports that instead of creating it.
  EXPECT_FALSE(lock.take((dir + "/none/zifora-list").c_str(), 0, error));
  EXPECT_NE(error.find("cannot create " + dir + "/none/zifora-list.lock"), std::string::npos)
      << error;
}

// The lock file is made readable by all, so that a writer of another user
// (VDR's, the tool's) may lock it too.
TEST_F(Lock, TheLockFileIsReadableByAll) {
  // This mask would cut a mode of 0644 asked for at creation down to 0600, so the test fails if
  // the lock file's mode is left to the mask.
  const mode_t old = umask(077);
  FileLock lock;
  std::string error;
  // EXPECT, not ASSERT: the test must go on to restore the mask, which belongs to the whole
  // process.
  EXPECT_TRUE(lock.take(list.c_str(), 0, error)) << error;
  umask(old);
  struct stat st;
  ASSERT_EQ(stat((list + ".lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace
