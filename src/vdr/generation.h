// Where new puzzles come from. With no difficulty chosen, a puzzle is made at
// once by its count of givens. With a difficulty, a thread of its own makes
// the puzzles and keeps the next one ready, and the game screen waits for it
// if it is not ready yet. Its callers hold the session's lock.
#ifndef ZIFORA_GENERATION_H
#define ZIFORA_GENERATION_H

#include <string>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "game/setupdata.h"
#include "game/worker.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

/// Runs the worker's loop on a VDR thread, which is stopped at the latest when
/// this is destroyed. Its members are called on VDR's main thread.
class GenerationThread : public cThread {
 public:
  explicit GenerationThread(GenerationWorker::Generate generate);
  ~GenerationThread() override;
  /// As GenerationWorker::prepare(); the thread starts at the first request.
  void prepare(const GenerationRequest& request);
  void pause();  ///< As GenerationWorker::pause().
  /// As GenerationWorker::take().
  bool take(const GenerationRequest& request, Zifora::Numbers& givens);
  /// Ends the thread for good and waits for it to end.
  void stop();

 protected:
  void Action() override;

 private:
  GenerationWorker worker;
  bool started;
  bool stopped;
};

/// Makes new puzzles as the settings ask for them.
class PuzzleSource {
 public:
  /// Reads setup, which must outlive the source.
  explicit PuzzleSource(const SetupData& setup);
  /// While this file exists, the thread's generations go on without ending,
  /// so that a test can make a generation last as long as it needs.
  void hold_while_present(const char* file);

  /// Puts a new puzzle into puzzle and returns true, or returns false if the
  /// puzzle is not ready yet; update() then delivers it.
  bool generate(Zifora::Puzzle& puzzle);
  /// Returns true while a puzzle that was asked for is still awaited.
  bool waiting() const { return awaited; }
  /// Tells that the awaited puzzle is no longer wanted (another one was loaded).
  void forget();
  /// Follows the settings and delivers an awaited puzzle into puzzle once it
  /// is ready; returns true if it did. Called often, from the game screen's
  /// idle polls.
  bool update(Zifora::Puzzle& puzzle);
  void stop();  ///< Stops the generation thread for good.

 private:
  GenerationRequest request() const;
  bool generate(const GenerationRequest& request, const std::atomic<bool>& abandon,
                Zifora::Numbers& givens);

  const SetupData& setup;
  std::string hold_file;
  // Seeded once from the system; it draws the puzzles made without a difficulty.
  Zifora::Random random;
  // Used by the generation thread alone.
  uint64_t next_seed;
  GenerationThread thread;
  bool awaited;
};

}  // namespace ZiforaPlugin

#endif
