// A generic iterative depth-first backtracking driver with an iteration limit.
#ifndef ZIFORA_BACKTRACK_H
#define ZIFORA_BACKTRACK_H

namespace BackTrack {

// The problem: levels, each with an ordered finite sequence of candidates.
class Solution {
 public:
  virtual ~Solution() = default;
  virtual void set_first_at(unsigned level) = 0;
  // Only called while is_last_at(level) is false.
  virtual void set_next_at(unsigned level) = 0;
  virtual void reset_at(unsigned level) = 0;
  virtual bool is_last_at(unsigned level) const = 0;
  // The choices at levels 0..level are acceptable; -1 is the empty choice.
  virtual bool is_valid_at(int level) const = 0;
  virtual bool is_last_level(int level) const = 0;
};

class Algorithm {
 public:
  // max_iterations 0 means no limit; the limit covers the object's life.
  Algorithm(Solution& solution, unsigned max_iterations);

  // The first call finds the first solution, each later one the next.
  void find_next_solution();
  bool solution_is_valid() const { return valid; }
  // Abandons the current search; the iteration count stays.
  void reset();

  unsigned iteration_count() const { return iterations; }

 private:
  bool find_solution();
  void create_left_leaf();
  bool visit_new_node();
  bool find_valid_sibling();

  Solution& solution;
  bool first;
  bool valid;
  int level;
  unsigned max_iterations;
  unsigned iterations;
};

}  // namespace BackTrack

#endif
