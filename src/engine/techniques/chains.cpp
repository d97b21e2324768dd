#include <cstring>

#include "engine/techniques.h"

namespace Zifora {

namespace {

constexpr int MAX_LAYERS = 15;  // for chains of at most 31 cells

// Finds the strong links of one digit, whose places are with: partners[c]
// receives each cell that is the only other place of the digit in one of
// c's units, and linked every cell that has a partner.
void strong_links(CellSet with, CellSet* partners, CellSet& linked) {
  linked = {};
  for (int c = 0; c < CELLS; ++c) partners[c] = {};
  for (int u = 0; u < UNITS; ++u) {
    CellSet in = with & CELL_SETS.unit[u];
    if (!in.two()) continue;
    int a = in.pop_first(), b = in.first();
    partners[a].add(b);
    partners[b].add(a);
    linked.add(a);
    linked.add(b);
  }
}

}  // namespace

// Each chain starts from the assumption that the digit is not in cell s.
// Then the cells of layer on[k] hold the digit and those of off[k] do not;
// a cell that sees both s and a cell holding the digit cannot hold it.
bool find_x_chain(const Candidates& board, Step& step, const Changes& fresh) {
  for (int d = 1; d <= 9; ++d) {
    if (!fresh.digit(d)) continue;
    CellSet with = board.cells_with(d);
    CellSet partners[CELLS], linked;
    strong_links(with, partners, linked);
    for (CellSet starts = linked; !starts.empty();) {
      int s = starts.pop_first();
      CellSet on[MAX_LAYERS], off[MAX_LAYERS];
      off[0].add(s);
      on[0] = partners[s];
      CellSet seen_on = on[0], seen_off = off[0];
      for (int k = 0; k < MAX_LAYERS && !on[k].empty(); ++k) {
        for (CellSet layer = on[k]; !layer.empty();) {
          int v = layer.pop_first();
          CellSet targets = (CELL_SETS.peers[s] & CELL_SETS.peers[v] & with);
          targets.remove(s);
          targets.remove(v);
          if (targets.empty()) continue;
          // Walks back from v to s: before each cell that holds the digit
          // comes a cell without it that is strongly linked to it, and before
          // each cell without it a cell with it that sees it.
          int chain[2 * MAX_LAYERS + 1], length = 0, at = v;
          chain[length++] = v;
          for (int j = k; j > 0; --j) {
            int u = -1;
            for (CellSet f = off[j]; !f.empty();) {
              int x = f.pop_first();
              if (partners[x].has(at)) {
                u = x;
                break;
              }
            }
            chain[length++] = u;
            CellSet prev = on[j - 1] & CELL_SETS.peers[u];
            at = prev.first();
            chain[length++] = at;
          }
          chain[length++] = s;
          step.clear(Technique::X_CHAIN);
          step.digit = uint8_t(d);
          for (int i = length - 1; i >= 0; --i) step.add_cell(chain[i]);
          while (!targets.empty()) step.add_action(targets.pop_first(), d, false);
          return true;
        }
        if (k + 1 >= MAX_LAYERS) break;
        CellSet next_off;
        for (CellSet layer = on[k]; !layer.empty();) next_off |= CELL_SETS.peers[layer.pop_first()];
        next_off = (next_off & linked).without(seen_off).without(seen_on);
        CellSet next_on;
        for (CellSet layer = next_off; !layer.empty();) next_on |= partners[layer.pop_first()];
        next_on = next_on.without(seen_on).without(seen_off);
        off[k + 1] = next_off;
        on[k + 1] = next_on;
        seen_off |= next_off;
        seen_on |= next_on;
      }
    }
  }
  return false;
}

namespace {

constexpr int NODES = CELLS * 9;
constexpr int node_of(int cell, int digit) { return cell * 9 + digit - 1; }
constexpr int cell_of(int node) { return node / 9; }
constexpr int digit_of(int node) { return node % 9 + 1; }

struct LinkGraph {
  uint8_t strong_count[NODES];
  int16_t strong[NODES][4];
};

void build_links(const Candidates& board, LinkGraph& g) {
  std::memset(g.strong_count, 0, sizeof g.strong_count);
  auto link = [&](int a, int b) {
    for (int i = 0; i < g.strong_count[a]; ++i)
      if (g.strong[a][i] == b) return;
    if (g.strong_count[a] < 4) g.strong[a][g.strong_count[a]++] = int16_t(b);
  };
  for (int c = 0; c < CELLS; ++c)
    if (bits(board.mask[c]) == 2) {
      int x = lowest(board.mask[c]), y = lowest(board.mask[c] & (board.mask[c] - 1));
      link(node_of(c, x), node_of(c, y));
      link(node_of(c, y), node_of(c, x));
    }
  for (int d = 1; d <= 9; ++d) {
    CellSet with = board.cells_with(d);
    for (int u = 0; u < UNITS; ++u) {
      CellSet in = with & CELL_SETS.unit[u];
      if (!in.two()) continue;
      int a = in.pop_first(), b = in.first();
      link(node_of(a, d), node_of(b, d));
      link(node_of(b, d), node_of(a, d));
    }
  }
}

// Whether a candidate other than a and b is weakly linked to both: another
// digit in their cell when they share one, the same digit in a cell that
// sees both, or, when they differ in cell and digit, the other's digit in
// each cell if the cells see each other.
bool has_common_victim(const Candidates& board, int a, int b) {
  const int ca = cell_of(a), da = digit_of(a), cb = cell_of(b), db = digit_of(b);
  if (ca == cb) return bits(board.mask[ca]) > 2;
  if (da == db) return !(board.cells_with(da) & CELL_SETS.peers[ca] & CELL_SETS.peers[cb]).empty();
  // Different cells and digits: each one's digit in the other's cell, when the cells see each
  // other.
  return sees(ca, cb) && ((board.mask[ca] >> db & 1) || (board.mask[cb] >> da & 1));
}

void add_common_victims(const Candidates& board, int a, int b, Step& step) {
  const int ca = cell_of(a), da = digit_of(a), cb = cell_of(b), db = digit_of(b);
  if (ca == cb) {
    for (Mask m = board.mask[ca] & ~(1u << da | 1u << db); m; m &= Mask(m - 1))
      step.add_action(ca, lowest(m), false);
  } else if (da == db) {
    for (CellSet v = board.cells_with(da) & CELL_SETS.peers[ca] & CELL_SETS.peers[cb]; !v.empty();)
      step.add_action(v.pop_first(), da, false);
  } else if (sees(ca, cb)) {
    if (board.mask[ca] >> db & 1) step.add_action(ca, db, false);
    if (board.mask[cb] >> da & 1) step.add_action(cb, da, false);
  }
}

}  // namespace

// Each chain starts from the assumption that candidate s is false; the
// candidates reached are then true (on) and false (off) in turn. A
// candidate weakly linked both to s and to a true one is false either way.
bool find_aic(const Candidates& board, Step& step) {
  LinkGraph g;
  build_links(board, g);
  int16_t parent_on[NODES], parent_off[NODES];
  uint16_t seen_on[NODES] = {}, seen_off[NODES] = {};
  uint16_t stamp = 0;
  int16_t queue[NODES];
  for (int s = 0; s < NODES; ++s) {
    if (!g.strong_count[s]) continue;
    ++stamp;
    int head = 0, tail = 0;
    seen_off[s] = stamp;
    parent_off[s] = -1;
    for (int i = 0; i < g.strong_count[s]; ++i) {
      int v = g.strong[s][i];
      seen_on[v] = stamp;
      parent_on[v] = int16_t(s);
      queue[tail++] = int16_t(v);
    }
    while (head < tail) {
      int v = queue[head++];
      if (has_common_victim(board, s, v)) {
        int chain[2 * NODES], length = 0;
        bool on = true;
        for (int x = v; x >= 0; on = !on) {
          chain[length++] = x;
          x = on ? parent_on[x] : parent_off[x];
        }
        if (length > Step::MAX_CELLS) break;  // the chains found later are longer
        step.clear(Technique::AIC);
        for (int i = length - 1; i >= 0; --i) step.add_cell(cell_of(chain[i]));
        add_common_victims(board, s, v, step);
        return true;
      }
      // When v is true, its weak neighbours are false and their strong
      // partners true.
      const int cv = cell_of(v), dv = digit_of(v);
      auto visit = [&](int u) {
        if (seen_off[u] == stamp || !g.strong_count[u]) return;
        seen_off[u] = stamp;
        parent_off[u] = int16_t(v);
        for (int i = 0; i < g.strong_count[u]; ++i) {
          int w = g.strong[u][i];
          if (seen_on[w] == stamp) continue;
          seen_on[w] = stamp;
          parent_on[w] = int16_t(u);
          queue[tail++] = int16_t(w);
        }
      };
      for (Mask m = board.mask[cv] & ~(1u << dv); m; m &= Mask(m - 1))
        visit(node_of(cv, lowest(m)));
      for (CellSet p = board.cells_with(dv) & CELL_SETS.peers[cv]; !p.empty();)
        visit(node_of(p.pop_first(), dv));
    }
  }
  return false;
}

namespace {

// The numbers and candidates alone: what following singles needs, and
// cheap to copy.
struct Trial {
  uint8_t value[CELLS];
  Mask mask[CELLS];

  void place(int cell, int digit) {
    value[cell] = uint8_t(digit);
    mask[cell] = 0;
    const Mask keep = Mask(~(1u << digit));
    for (int p : UNIT_TABLES.peers[cell]) mask[p] &= keep;
  }

  // Places naked and hidden singles until none is left; false on a
  // contradiction.
  bool settle() {
    for (bool progress = true; progress;) {
      progress = false;
      for (int c = 0; c < CELLS; ++c) {
        Mask m = mask[c];
        if (m & (m - 1)) continue;
        if (!value[c]) {
          if (!m) return false;
          place(c, lowest(m));
          progress = true;
        }
      }
      for (int u = 0; u < UNITS; ++u) {
        const auto& cells = UNIT_TABLES.unit_cells[u];
        Mask once = 0, twice = 0, filled = 0;
        for (int c : cells) {
          twice |= once & mask[c];
          once |= mask[c];
          filled |= Mask(1u << value[c]);
        }
        if (((once | filled) & ALL_DIGITS) != ALL_DIGITS) return false;
        for (Mask singles = once & ~twice; singles; singles &= Mask(singles - 1)) {
          int d = lowest(singles);
          for (int c : cells)
            if (mask[c] >> d & 1) {
              place(c, d);
              progress = true;
              break;
            }
        }
      }
    }
    return true;
  }
};

}  // namespace

bool find_forcing_chain(const Candidates& board, Step& step) {
  Trial start;
  std::memcpy(start.value, board.value, sizeof start.value);
  std::memcpy(start.mask, board.mask, sizeof start.mask);
  for (int size = 2; size <= 9; ++size)
    for (int c = 0; c < CELLS; ++c) {
      if (bits(board.mask[c]) != size) continue;
      for (Mask m = board.mask[c]; m; m &= Mask(m - 1)) {
        Trial trial = start;
        trial.place(c, lowest(m));
        if (trial.settle()) continue;
        step.clear(Technique::FORCING_CHAIN);
        step.digit = uint8_t(lowest(m));
        step.add_cell(c);
        step.add_action(c, lowest(m), false);
        return true;
      }
    }
  return false;
}

}  // namespace Zifora
