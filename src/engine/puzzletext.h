// The puzzle text forms the plugin writes, checked strictly. Plain C++: no
// VDR header, so the unit tests reach it.
#ifndef ZIFORA_PUZZLETEXT_H
#define ZIFORA_PUZZLETEXT_H

#include <string>

namespace ZiforaPlugin {

// True for the givens alone (89 characters) or givens, current numbers and
// marks joined by ':' (269 characters), each grid nine groups of nine of
// '1'..'9' and '_' joined by '+', exactly as the list file holds them: the
// givens break no rule, the current numbers keep the givens, marks are '1'.
bool is_puzzle_text(const std::string& text);

}  // namespace ZiforaPlugin

#endif
