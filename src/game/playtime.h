// The playing time of a game: a stopwatch that runs only while it is
// started, read in whole seconds. Times are milliseconds of a monotonic
// clock that the caller passes in. Plain C++: no VDR header.
#ifndef ZIFORA_PLAYTIME_H
#define ZIFORA_PLAYTIME_H

#include <cstddef>
#include <cstdint>

namespace ZiforaPlugin {

class PlayTime {
 public:
  PlayTime() : counted(0), since(0), running(false) {}

  void start(uint64_t now);
  void stop(uint64_t now);
  bool started() const { return running; }
  /// Stops the stopwatch and sets it to seconds.
  void set(uint32_t seconds);
  /// Returns the whole seconds counted up to now.
  uint32_t seconds(uint64_t now) const;

 private:
  uint64_t counted;  // The milliseconds counted up to since.
  uint64_t since;
  bool running;
};

/// The size of the longest text of format_play_time(), with its NUL.
constexpr std::size_t PLAY_TIME_TEXT = 16;

/// Writes the time as "m:ss" below an hour and as "h:mm:ss" from an hour on.
void format_play_time(uint32_t seconds, char (&text)[PLAY_TIME_TEXT]);

}  // namespace ZiforaPlugin

#endif
