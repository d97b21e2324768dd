// Puzzles prepared on a thread of their own: the main thread says which kind
// it wants and takes the one made ready; the worker thread runs step() in a
// loop. Plain C++: no VDR header, so the unit tests reach it.
#ifndef ZIFORA_WORKER_H
#define ZIFORA_WORKER_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/puzzle.h"

namespace ZiforaPlugin {

// The kind of puzzle to make.
struct GenerationRequest {
  int difficulty = 0;  // 1..5, easy .. extreme
  unsigned givens_count = 0;
  bool symmetric = true;

  bool operator==(const GenerationRequest& other) const {
    return difficulty == other.difficulty && givens_count == other.givens_count &&
           symmetric == other.symmetric;
  }
  bool operator!=(const GenerationRequest& other) const { return !(*this == other); }
};

class GenerationWorker {
 public:
  // Makes one puzzle of the request into givens. Gives up and returns false
  // once abandon is true, which it checks often; runs on the worker thread.
  using Generate = std::function<bool(const GenerationRequest& request,
                                      const std::atomic<bool>& abandon, Zifora::Numbers& givens)>;

  explicit GenerationWorker(Generate generate);
  GenerationWorker(const GenerationWorker&) = delete;
  GenerationWorker& operator=(const GenerationWorker&) = delete;

  // Main thread. From now on one puzzle of this request is kept ready; a
  // different request drops the ready one and abandons a generation running
  // for the old one.
  void prepare(const GenerationRequest& request);
  // Prepares nothing from now on; returns once no generation runs.
  void pause();
  // The ready puzzle of this request, if there is one; making the next one
  // starts at once.
  bool take(const GenerationRequest& request, Zifora::Numbers& givens);
  // Whether a generation runs now.
  bool busy() const;
  // Ends step() for good and abandons a running generation.
  void stop();

  // Worker thread: waits for work, makes one puzzle if asked to; false once
  // stopped.
  bool step();

 private:
  Generate generate;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> abandon{false};
  bool stopped = false;
  bool wanted = false;
  GenerationRequest request;
  // Counts the changes of what is wanted, so a result made for an earlier
  // request is dropped.
  unsigned long round = 0;
  bool running = false;
  bool ready = false;
  Zifora::Numbers prepared;
};

}  // namespace ZiforaPlugin

#endif
