/*
 * Delivers new puzzles in two ways: by count of givens at once on the calling thread, or by
 * difficulty from a background thread that works ahead. The settings are read afresh at each call,
 * so a changed difficulty reaches the worker at the next update(). generate() either fills the
 * board or leaves the puzzle awaited, and later update() calls poll for it.
 */
#include "vdr/generation.h"

#include <unistd.h>

#include "game/difficulty.h"

namespace ZiforaPlugin {

namespace {
// A generation checks often whether it is abandoned, so the thread ends
// well within this.
const int STOP_WAIT_SECONDS = 5;
const int HOLD_POLL_MS = 10;
}  // namespace

GenerationThread::GenerationThread(GenerationWorker::Generate generate)
    : cThread("zifora generation", true),
      worker(std::move(generate)),
      started(false),
      stopped(false) {}

GenerationThread::~GenerationThread() { stop(); }

void GenerationThread::prepare(const GenerationRequest& request) {
  if (stopped) return;
  worker.prepare(request);
  // The request is set before the thread starts, so the loop finds it at once. If Start() fails,
  // started stays false and the next call tries again.
  if (!started) started = Start();
}

void GenerationThread::pause() { worker.pause(); }

bool GenerationThread::take(const GenerationRequest& request, Zifora::Numbers& givens) {
  return worker.take(request, givens);
}

void GenerationThread::stop() {
  if (stopped) return;
  stopped = true;
  // The worker is told first, so that a generation under way can give up while Cancel() waits.
  worker.stop();
  Cancel(STOP_WAIT_SECONDS);
}

void GenerationThread::Action() {
  while (Running() && worker.step()) {}
}

// The thread is declared after the seed and the hold file, so it is destroyed, and thereby
// stopped, before them.
PuzzleSource::PuzzleSource(const SetupData& setup)
    : setup(setup),
      random(Zifora::fresh_seed()),
      next_seed(random.next()),
      thread([this](const GenerationRequest& request, const std::atomic<bool>& abandon,
                    Zifora::Numbers& givens) { return generate(request, abandon, givens); }),
      awaited(false) {}

void PuzzleSource::hold_while_present(const char* file) { hold_file = file ? file : ""; }

GenerationRequest PuzzleSource::request() const {
  GenerationRequest r;
  r.difficulty = setup.used_difficulty();
  // A difficulty picks its own count of givens.
  r.givens_count = r.difficulty == 0 ? setup.used_givens_count() : 0;
  r.symmetric = setup.symmetric != 0;
  return r;
}

// Runs on the generation thread. While the hold file exists, every puzzle made
// is thrown away.
bool PuzzleSource::generate(const GenerationRequest& request, const std::atomic<bool>& abandon,
                            Zifora::Numbers& givens) {
  while (
      generate_of_difficulty(request.difficulty, request.symmetric, next_seed++, abandon, givens)) {
    if (!hold_file.empty() && access(hold_file.c_str(), F_OK) == 0) {
      cCondWait::SleepMs(HOLD_POLL_MS);
      continue;
    }
    dsyslog("zifora: a puzzle of difficulty %d is ready", request.difficulty);
    return true;
  }
  return false;
}

bool PuzzleSource::generate(Zifora::Puzzle& puzzle) {
  const GenerationRequest wanted = request();
  if (wanted.difficulty == 0) {
    // Without a difficulty the thread has nothing to make.
    thread.pause();
    awaited = false;
    puzzle.generate(wanted.givens_count, wanted.symmetric, random);
    return true;
  }
  awaited = true;
  puzzle = Zifora::Puzzle(nullptr);
  return update(puzzle);
}

void PuzzleSource::forget() { awaited = false; }

bool PuzzleSource::update(Zifora::Puzzle& puzzle) {
  const GenerationRequest wanted = request();
  if (wanted.difficulty == 0) {
    thread.pause();
    if (!awaited) return false;
    // The difficulty was switched off during the wait. generate() now takes its direct branch, so
    // the two methods do not call each other endlessly.
    return generate(puzzle);
  }
  // Asked for even when nothing is awaited, which keeps the next puzzle ready ahead of time.
  thread.prepare(wanted);
  Zifora::Numbers givens;
  if (!awaited || !thread.take(wanted, givens)) return false;
  puzzle = Zifora::Puzzle(givens.get_dump());
  awaited = false;
  return true;
}

void PuzzleSource::stop() { thread.stop(); }

}  // namespace ZiforaPlugin
