// An exact-cover search (dancing links) over the cells, rows, columns and
// regions: an answer independent of the engine's, for sparse puzzles that a
// plain search cannot finish.
#ifndef ZIFORA_TESTS_EXACT_COVER_H
#define ZIFORA_TESTS_EXACT_COVER_H

#include <string>
#include <vector>

namespace Reference {

// Columns are numbered from 1 in four blocks of 81: cells from 1, row-number from 82,
// column-number from 163, region-number from 244 up to 324.
constexpr unsigned COLUMNS = 4 * 81;  // cell, row-number, column-number, region-number

// Each choice of a number for a cell is a row of four linked nodes, one in each block of columns.
// Givens are covered first through give(), then count() searches for sets of rows that meet each
// remaining column exactly once.
class DancingLinks {
 public:
  DancingLinks() : size(COLUMNS + 1, 0) {
    // Node 0 is the root, nodes 1..COLUMNS the column headers.
    for (unsigned c = 0; c <= COLUMNS; ++c) add_node(c, c);
    for (unsigned c = 0; c <= COLUMNS; ++c) {
      left[c] = c == 0 ? COLUMNS : c - 1;
      right[c] = c == COLUMNS ? 0 : c + 1;
    }
    // row_node is indexed by p * 9 + n - 1, so the rows have to be added in just this order.
    for (unsigned p = 0; p < 81; ++p)
      for (unsigned n = 1; n <= 9; ++n) add_row(p, n);
  }

  // Covers the columns of a given; false when one is covered already.
  bool give(unsigned p, unsigned n) {
    unsigned first = row_node[p * 9 + n - 1];
    unsigned node = first;
    // Looks at all four columns before covering one, so a refused given leaves the links as they
    // were.
    do {
      if (!active(column[node])) return false;
      node = right[node];
    } while (node != first);
    node = first;
    do {
      cover(column[node]);
      node = right[node];
    } while (node != first);
    digits[p] = char('0' + n);
    return true;
  }

  unsigned long count(unsigned long limit, std::string& first) {
    found = 0;
    this->limit = limit;
    solution = &first;
    search();
    return found;
  }

 private:
  unsigned add_node(unsigned col, unsigned index) {
    left.push_back(index);
    right.push_back(index);
    up.push_back(index);
    down.push_back(index);
    column.push_back(col);
    return index;
  }

  void add_row(unsigned p, unsigned n) {
    unsigned r = p / 9, c = p % 9, region = r / 3 * 3 + c / 3;
    // Cell 40 with number 5 has r, c and region 4, which gives columns 41, 122, 203 and 284.
    unsigned cols[4] = {1 + p, 82 + r * 9 + n - 1, 163 + c * 9 + n - 1, 244 + region * 9 + n - 1};
    unsigned first = unsigned(column.size());
    row_node.push_back(first);
    for (unsigned k = 0; k < 4; ++k) {
      unsigned node = add_node(cols[k], first + k);
      left[node] = k == 0 ? first + 3 : node - 1;
      right[node] = k == 3 ? first : node + 1;
      // The new node goes in between the column's last node and its header, which closes the ring;
      // up[cols[k]] must be moved last, since the two lines before still need the old last node.
      up[node] = up[cols[k]];
      down[node] = cols[k];
      down[up[cols[k]]] = node;
      up[cols[k]] = node;
      ++size[cols[k]];
      cell.push_back(p * 10 + n);
    }
  }

  bool active(unsigned col) const { return right[left[col]] == col; }

  // Nodes taken out keep their own links, and uncover() relies on these to put them back.
  void cover(unsigned col) {
    right[left[col]] = right[col];
    left[right[col]] = left[col];
    for (unsigned i = down[col]; i != col; i = down[i])
      for (unsigned j = right[i]; j != i; j = right[j]) {
        down[up[j]] = down[j];
        up[down[j]] = up[j];
        --size[column[j]];
      }
  }

  // Walks up and left where cover() walks down and right: the links fit again only when undone in
  // exact reverse order.
  void uncover(unsigned col) {
    for (unsigned i = up[col]; i != col; i = up[i])
      for (unsigned j = left[i]; j != i; j = left[j]) {
        ++size[column[j]];
        down[up[j]] = j;
        up[down[j]] = j;
      }
    right[left[col]] = col;
    left[right[col]] = col;
  }

  void search() {
    if (right[0] == 0) {
      if (found++ == 0) *solution = std::string(digits, 81);
      return;
    }
    // Branches on the column with the fewest rows left. A column with none is a dead end, left
    // before anything is covered.
    unsigned best = right[0];
    for (unsigned c = right[best]; c != 0; c = right[c])
      if (size[c] < size[best]) best = c;
    if (size[best] == 0) return;
    cover(best);
    for (unsigned i = down[best]; i != best && found < limit; i = down[i]) {
      // The first row node is 325, so 325 - 324 - 1 = 0 is its index in cell. Code 405 means cell
      // 40, number 5.
      unsigned code = cell[i - COLUMNS - 1];
      char saved = digits[code / 10];
      digits[code / 10] = char('0' + code % 10);
      for (unsigned j = right[i]; j != i; j = right[j]) cover(column[j]);
      search();
      for (unsigned j = left[i]; j != i; j = left[j]) uncover(column[j]);
      digits[code / 10] = saved;
    }
    // Reached also when the limit ends the loop, so the links after count() are those from before
    // it.
    uncover(best);
  }

  std::vector<unsigned> left, right, up, down, column, size, row_node, cell;
  char digits[81] = {};
  unsigned long found = 0;
  unsigned long limit = 0;
  std::string* solution = nullptr;
};

// The number of solutions of 81 cells ('1'..'9', anything else empty), as
// far as limit; the first one found, as 81 digits, goes into first.
inline unsigned long count_by_exact_cover(const std::string& cells, unsigned long limit,
                                          std::string& first) {
  DancingLinks links;
  // Text shorter than 81 leaves the remaining cells empty. Clashing givens end with 0 and first
  // unchanged: in "11", the second 1 finds column 82 covered.
  for (unsigned p = 0; p < 81 && p < cells.size(); ++p)
    if (cells[p] >= '1' && cells[p] <= '9' && !links.give(p, unsigned(cells[p] - '0'))) return 0;
  return links.count(limit, first);
}

}  // namespace Reference

#endif
