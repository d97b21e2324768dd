// Prepares puzzles on a thread of their own: the main thread says which kind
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
  int difficulty = 0;  ///< 1..5, easy to extreme.
  unsigned givens_count = 0;
  bool symmetric = true;

  bool operator==(const GenerationRequest& other) const {
    return difficulty == other.difficulty && givens_count == other.givens_count &&
           symmetric == other.symmetric;
  }
  bool operator!=(const GenerationRequest& other) const { return !(*this == other); }
};

/// A worker that keeps one puzzle of the wanted kind ready. Its members are
/// called on the main thread, except step(), which the worker thread calls.
class GenerationWorker {
 public:
  /// Makes one puzzle of the request into givens. It gives up and returns
  /// false once abandon is true, which it checks often. It runs on the worker thread.
  using Generate = std::function<bool(const GenerationRequest& request,
                                      const std::atomic<bool>& abandon, Zifora::Numbers& givens)>;

  explicit GenerationWorker(Generate generate);
  GenerationWorker(const GenerationWorker&) = delete;
  GenerationWorker& operator=(const GenerationWorker&) = delete;

  /// Keeps one puzzle of this request ready from now on. A different request
  /// drops the ready puzzle and abandons a generation running for the old one.
  void prepare(const GenerationRequest& request);
  /// Prepares nothing from now on; returns once no generation runs.
  void pause();
  /// Takes the ready puzzle of this request into givens, if there is one, and
  /// returns true; making the next puzzle starts at once.
  bool take(const GenerationRequest& request, Zifora::Numbers& givens);
  /// Returns true while a generation runs.
  bool busy() const;
  /// Ends step() for good and abandons a running generation.
  void stop();

  /// Waits for work and makes one puzzle if one is wanted. Returns false once
  /// stopped. Called on the worker thread.
  bool step();

 private:
  Generate generate;
  mutable std::mutex mutex;
  std::condition_variable changed;
  std::atomic<bool> abandon{false};
  bool stopped = false;
  bool wanted = false;
  GenerationRequest request;
  // Counts the changes of what is wanted, so that a result made for an earlier
  // request is dropped.
  unsigned long round = 0;
  bool running = false;
  bool ready = false;
  Zifora::Numbers prepared;
};

}  // namespace ZiforaPlugin

#endif
