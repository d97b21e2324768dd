/*
 * Hands puzzles from the worker thread to the main thread through one slot, prepared, which is
 * full while ready is true. step() generates with the mutex released and stores the result only if
 * round has not changed meanwhile. prepare() and pause() raise round and set abandon, while take()
 * empties the slot and so wakes step().
 */
#include "game/worker.h"

#include <utility>

namespace ZiforaPlugin {

GenerationWorker::GenerationWorker(Generate generate) : generate(std::move(generate)) {}

void GenerationWorker::prepare(const GenerationRequest& next) {
  std::lock_guard<std::mutex> lock(mutex);
  if (wanted && request == next) return;
  if (request != next) ready = false;
  request = next;
  wanted = true;
  ++round;
  abandon = true;
  changed.notify_all();
}

void GenerationWorker::pause() {
  std::unique_lock<std::mutex> lock(mutex);
  wanted = false;
  ++round;
  abandon = true;
  changed.notify_all();
  changed.wait(lock, [this] { return !running; });
}

bool GenerationWorker::take(const GenerationRequest& of, Zifora::Numbers& givens) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!ready || request != of) return false;
  givens = prepared;
  ready = false;
  changed.notify_all();
  return true;
}

bool GenerationWorker::busy() const {
  std::lock_guard<std::mutex> lock(mutex);
  return running;
}

void GenerationWorker::stop() {
  std::lock_guard<std::mutex> lock(mutex);
  stopped = true;
  abandon = true;
  changed.notify_all();
}

bool GenerationWorker::step() {
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [this] { return stopped || (wanted && !ready); });
  if (stopped) return false;
  const GenerationRequest job = request;
  const unsigned long job_round = round;
  // Cleared under the same lock that copies request and round, so a later prepare(), pause() or
  // stop() sets it again for this generation.
  abandon = false;
  running = true;
  lock.unlock();

  Zifora::Numbers givens;
  const bool made = generate(job, abandon, givens);

  lock.lock();
  running = false;
  if (made && job_round == round && !stopped) {
    prepared = givens;
    ready = true;
  }
  changed.notify_all();
  return !stopped;
}

}  // namespace ZiforaPlugin
