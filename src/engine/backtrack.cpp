/*
 * Walks the tree of choices iteratively, with level as the current depth: a valid choice leads one
 * level deeper, while a used-up level is reset and the one above moves on. The Solution keeps its
 * choices between calls, so the next search resumes just after the last solution.
 */
#include "engine/backtrack.h"

namespace BackTrack {

Algorithm::Algorithm(Solution& solution, unsigned max_iterations)
    : solution(solution),
      first(true),
      valid(false),
      level(-1),
      max_iterations(max_iterations),
      iterations(0) {}

void Algorithm::find_next_solution() { valid = find_solution(); }

void Algorithm::reset() {
  for (; level >= 0; --level) solution.reset_at(unsigned(level));
  first = true;
}

void Algorithm::create_left_leaf() {
  ++level;
  solution.set_first_at(unsigned(level));
}

bool Algorithm::visit_new_node() {
  if (level < 0) return false;
  while (solution.is_last_at(unsigned(level))) {
    solution.reset_at(unsigned(level));
    --level;
    if (level < 0) return false;
  }
  solution.set_next_at(unsigned(level));
  return true;
}

bool Algorithm::find_valid_sibling() {
  for (;;) {
    ++iterations;
    // With a limit of 5, the sixth candidate ends the search before it is tested.
    if (max_iterations != 0 && iterations > max_iterations) return false;
    if (solution.is_valid_at(level)) return true;
    if (solution.is_last_at(unsigned(level))) return false;
    solution.set_next_at(unsigned(level));
  }
}

bool Algorithm::find_solution() {
  if (first) {
    first = false;
    level = -1;
    if (solution.is_last_level(-1)) return solution.is_valid_at(-1);
    create_left_leaf();
  } else if (!visit_new_node()) {
    return false;
  }
  for (;;) {
    if (find_valid_sibling()) {
      if (solution.is_last_level(level)) return true;
      create_left_leaf();
    } else {
      // A false result above means either no sibling left or the limit reached; only the count
      // tells them apart.
      if (max_iterations != 0 && iterations > max_iterations) return false;
      if (!visit_new_node()) return false;
    }
  }
}

}  // namespace BackTrack
