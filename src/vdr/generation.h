// Where new puzzles come from. With no difficulty chosen, a puzzle is made at
// once by its count of givens, as ever; with one, a thread of its own makes
// them and keeps the next one ready, and the game screen waits for it when
// it is not ready yet. Its callers hold the session's lock.
#ifndef ZIFORA_GENERATION_H
#define ZIFORA_GENERATION_H

#include <string>

#include "engine/puzzle.h"
#include "engine/random.h"
#include "game/setupdata.h"
#include "game/worker.h"
#include "vdr/host.h"

namespace ZiforaPlugin {

// The worker's loop on a VDR thread; stopped at the latest when destroyed.
class GenerationThread : public cThread {
 public:
  explicit GenerationThread(GenerationWorker::Generate generate);
  ~GenerationThread() override;
  // The thread starts at the first request.
  void prepare(const GenerationRequest& request);
  void pause();
  bool take(const GenerationRequest& request, Zifora::Numbers& givens);
  // Ends the thread and waits for its end; for good.
  void stop();

 protected:
  void Action() override;

 private:
  GenerationWorker worker;
  bool started;
  bool stopped;
};

class PuzzleSource {
 public:
  explicit PuzzleSource(const SetupData& setup);
  // While this file exists, the thread's generations go on without ending
  // (for tests: a generation then lasts as long as they need).
  void hold_while_present(const char* file);

  // A new puzzle into puzzle; false when it is not ready yet: update() then
  // delivers it.
  bool generate(Zifora::Puzzle& puzzle);
  // Whether a puzzle asked for is still awaited.
  bool waiting() const { return awaited; }
  // The awaited puzzle is not wanted any more (another one was loaded).
  void forget();
  // Follows the settings and delivers an awaited puzzle once it is ready:
  // true when it did. Called often (the game screen's idle polls).
  bool update(Zifora::Puzzle& puzzle);
  void stop();

 private:
  GenerationRequest request() const;
  bool generate(const GenerationRequest& request, const std::atomic<bool>& abandon,
                Zifora::Numbers& givens);

  const SetupData& setup;
  std::string hold_file;
  // Seeded once from the system; draws the puzzles made without a difficulty.
  Zifora::Random random;
  // The generation thread's alone.
  uint64_t next_seed;
  GenerationThread thread;
  bool awaited;
};

}  // namespace ZiforaPlugin

#endif
