// A generic iterative depth-first backtracking driver with an iteration limit.
#ifndef ZIFORA_BACKTRACK_H
#define ZIFORA_BACKTRACK_H

namespace BackTrack {

/// The problem to solve: a series of levels, each with an ordered finite
/// sequence of candidates, one of which is chosen at each level.
class Solution {
 public:
  virtual ~Solution() = default;
  /// Chooses the first candidate at level.
  virtual void set_first_at(unsigned level) = 0;
  /// Chooses the next candidate at level; only called while
  /// is_last_at(level) is false.
  virtual void set_next_at(unsigned level) = 0;
  /// Undoes the choice at level when the search goes back above it.
  virtual void reset_at(unsigned level) = 0;
  /// Whether the candidate chosen at level is the last one.
  virtual bool is_last_at(unsigned level) const = 0;
  /// Whether the choices at levels 0..level are acceptable together; level
  /// -1 asks about the empty series of choices.
  virtual bool is_valid_at(int level) const = 0;
  /// Whether level is the last level, where a valid choice is a solution.
  virtual bool is_last_level(int level) const = 0;
};

/// An iterative depth-first search over a Solution, with an iteration limit.
class Algorithm {
 public:
  /// Searches solution, which must outlive the object. max_iterations 0
  /// means no limit; the limit covers the object's whole life.
  Algorithm(Solution& solution, unsigned max_iterations);

  /// Finds the first solution on the first call and the next one on each
  /// later call; solution_is_valid() then tells whether one was found.
  void find_next_solution();
  /// Whether the last find_next_solution() found a solution, which the
  /// choices of the Solution then hold. False after the iteration limit.
  bool solution_is_valid() const { return valid; }
  /// Abandons the current search, so that the next call starts afresh; the
  /// iteration count stays.
  void reset();

  /// Returns how many candidates have been tested so far.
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
