// The generation worker with a fake generator on a real thread, and with
// the band generator while the main thread rates and hints; built with
// ThreadSanitizer too (ZIFORA_TSAN), which then checks every hand-over.
#include "game/worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "game/boardhint.h"
#include "game/difficulty.h"

using ZiforaPlugin::GenerationRequest;
using ZiforaPlugin::GenerationWorker;

namespace {

const GenerationRequest EASY{1, 30, true};
const GenerationRequest HARD{3, 30, true};

// A generator that is as slow as the test wants: while held, a generation
// waits until it is released or abandoned. Each puzzle says what it was made
// for (cell 0: the difficulty) and which generation made it (cell 1).
class FakeGenerator {
 public:
  // Ignoring abandon, it stands for a generation that was just finishing.
  explicit FakeGenerator(bool held, bool heeds_abandon = true)
      : held(held), heeds_abandon(heeds_abandon) {}

  GenerationWorker::Generate function() {
    return [this](const GenerationRequest& request, const std::atomic<bool>& abandon,
                  Zifora::Numbers& givens) { return generate(request, abandon, givens); };
  }

  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    held = false;
    changed.notify_all();
  }

  // Waits until pred holds, at most ten seconds; pred runs under the lock
  // and may look at the worker too, so it is checked every millisecond.
  template <typename Pred>
  bool wait_until(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::unique_lock<std::mutex> lock(mutex);
    while (!pred(*this)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    return true;
  }

  int started = 0;
  int made = 0;
  int abandoned = 0;
  std::vector<int> difficulties;

 private:
  bool generate(const GenerationRequest& request, const std::atomic<bool>& abandon,
                Zifora::Numbers& givens) {
    std::unique_lock<std::mutex> lock(mutex);
    const int number = ++started;
    difficulties.push_back(request.difficulty);
    changed.notify_all();
    // Abandoning is seen within a millisecond, as a real generator checks it
    // between its attempts.
    while (held && !(heeds_abandon && abandon))
      changed.wait_for(lock, std::chrono::milliseconds(1));
    if (heeds_abandon && abandon) {
      ++abandoned;
      changed.notify_all();
      return false;
    }
    givens.set(0, unsigned(request.difficulty));
    givens.set(1, unsigned(number));
    ++made;
    changed.notify_all();
    return true;
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool held;
  bool heeds_abandon;
};

// The worker on its own thread, stopped and joined at the end of the test.
class Running {
 public:
  explicit Running(GenerationWorker& worker)
      : worker(worker), thread([&worker] {
          while (worker.step()) {}
        }) {}
  ~Running() { join(); }
  void join() {
    if (!thread.joinable()) return;
    worker.stop();
    thread.join();
  }

 private:
  GenerationWorker& worker;
  std::thread thread;
};

// Waits for the worker to have a puzzle of this request ready and takes it.
bool take_when_ready(GenerationWorker& worker, FakeGenerator& fake,
                     const GenerationRequest& request, Zifora::Numbers& givens) {
  bool taken = false;
  fake.wait_until(
      [&](FakeGenerator&) { return !worker.busy() && (taken = worker.take(request, givens)); });
  return taken;
}

TEST(GenerationWorker, KeepsExactlyOnePuzzleReadyAndMakesTheNextAfterATake) {
  FakeGenerator fake(false);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.made == 1; }));
  Zifora::Numbers first;
  ASSERT_TRUE(take_when_ready(worker, fake, EASY, first));
  EXPECT_EQ(first.get(1), 1u);
  ASSERT_TRUE(fake.wait_until([&](FakeGenerator& f) { return f.made == 2; }));
  Zifora::Numbers second;
  ASSERT_TRUE(take_when_ready(worker, fake, EASY, second));
  EXPECT_EQ(second.get(1), 2u);
  ASSERT_TRUE(fake.wait_until([&](FakeGenerator& f) { return f.made == 3; }));
  // The third puzzle is ready: nothing more is made until it is taken.
  ASSERT_TRUE(fake.wait_until([&](FakeGenerator&) { return !worker.busy(); }));
  thread.join();
  EXPECT_EQ(fake.started, 3);
  Zifora::Numbers third;
  EXPECT_TRUE(worker.take(EASY, third));
  EXPECT_EQ(third.get(1), 3u);
  EXPECT_FALSE(worker.take(EASY, third));
}

TEST(GenerationWorker, TakeGivesNothingBeforeThePuzzleIsReadyOrForAnotherRequest) {
  FakeGenerator fake(true);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  Zifora::Numbers givens;
  EXPECT_FALSE(worker.take(EASY, givens));
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.started == 1; }));
  EXPECT_TRUE(worker.busy());
  EXPECT_FALSE(worker.take(EASY, givens));
  fake.release();
  ASSERT_TRUE(fake.wait_until([&](FakeGenerator& f) { return f.made == 1 && !worker.busy(); }));
  EXPECT_FALSE(worker.take(HARD, givens));
  EXPECT_TRUE(worker.take(EASY, givens));
}

TEST(GenerationWorker, ANewRequestAbandonsTheRunningGenerationAndIsMadeInstead) {
  FakeGenerator fake(true);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.started == 1; }));
  worker.prepare(HARD);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.abandoned == 1 && f.started == 2; }));
  fake.release();
  Zifora::Numbers givens;
  ASSERT_TRUE(take_when_ready(worker, fake, HARD, givens));
  EXPECT_EQ(givens.get(0), 3u);
  EXPECT_EQ(givens.get(1), 2u);
  thread.join();
  EXPECT_EQ(fake.difficulties[0], 1);
  EXPECT_EQ(fake.difficulties[1], 3);
}

TEST(GenerationWorker, APuzzleFinishedForAnEarlierRequestIsDropped) {
  FakeGenerator fake(true, false);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.started == 1; }));
  worker.prepare(HARD);
  fake.release();
  Zifora::Numbers givens;
  ASSERT_TRUE(take_when_ready(worker, fake, HARD, givens));
  EXPECT_EQ(givens.get(0), 3u);
  EXPECT_EQ(givens.get(1), 2u);
}

TEST(GenerationWorker, PauseReturnsOnceTheRunningGenerationHasEnded) {
  FakeGenerator fake(true);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.started == 1; }));
  worker.pause();
  EXPECT_FALSE(worker.busy());
  fake.release();
  thread.join();
  EXPECT_EQ(fake.started, 1);
  EXPECT_EQ(fake.abandoned, 1);
  Zifora::Numbers givens;
  EXPECT_FALSE(worker.take(EASY, givens));
}

TEST(GenerationWorker, AReadyPuzzleOutlastsAPause) {
  FakeGenerator fake(false);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(EASY);
  ASSERT_TRUE(fake.wait_until([&](FakeGenerator& f) { return f.made == 1 && !worker.busy(); }));
  worker.pause();
  worker.prepare(EASY);
  Zifora::Numbers givens;
  EXPECT_TRUE(worker.take(EASY, givens));
  EXPECT_EQ(givens.get(1), 1u);
}

TEST(GenerationWorker, StopEndsTheThreadInTheMiddleOfAGeneration) {
  FakeGenerator fake(true);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  worker.prepare(HARD);
  ASSERT_TRUE(fake.wait_until([](FakeGenerator& f) { return f.started == 1; }));
  thread.join();
  EXPECT_EQ(fake.abandoned, 1);
  EXPECT_EQ(fake.made, 0);
  EXPECT_FALSE(worker.step());
}

TEST(GenerationWorker, StopBeforeAnyRequestEndsTheWaitingThread) {
  FakeGenerator fake(false);
  GenerationWorker worker(fake.function());
  Running thread(worker);
  thread.join();
  EXPECT_EQ(fake.started, 0);
}

// The engine on both threads at once: the band generator on the worker's,
// rating and hints on the main thread's.
TEST(GenerationWorker, RealPuzzlesWhileTheMainThreadRatesAndHints) {
  GenerationWorker worker([seed = uint64_t(1)](const GenerationRequest& request,
                                               const std::atomic<bool>& abandon,
                                               Zifora::Numbers& givens) mutable {
    return ZiforaPlugin::generate_of_difficulty(request.difficulty, request.symmetric, seed++,
                                                abandon, givens);
  });
  Running thread(worker);
  const GenerationRequest expert{4, 0, true};
  worker.prepare(expert);
  Zifora::Puzzle board("");  // an empty board: rated and hinted while the worker runs
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  Zifora::Numbers givens;
  int rounds = 0;
  while (!worker.take(expert, givens) && std::chrono::steady_clock::now() < deadline) {
    EXPECT_EQ(ZiforaPlugin::rated_difficulty(board), 0);
    EXPECT_EQ(ZiforaPlugin::find_board_hint(board, nullptr).kind, ZiforaPlugin::BoardHint::NO_STEP);
    ++rounds;
  }
  const Zifora::Puzzle made(givens.get_dump());
  EXPECT_EQ(ZiforaPlugin::rated_difficulty(made), 4) << "after " << rounds << " rounds";
  // The next one is under way: stopping abandons it.
  worker.prepare(GenerationRequest{5, 0, true});
  thread.join();
  EXPECT_FALSE(worker.busy());
}

}  // namespace
