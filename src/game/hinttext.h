// The words of a hint: a text of phrases that is translated part by part, and,
// for each technique of the ladder, the text of its step and the digits it is
// about, taken from one table of the techniques. Plain C++: no VDR header.
#ifndef ZIFORA_HINTTEXT_H
#define ZIFORA_HINTTEXT_H

#include <functional>
#include <string>
#include <vector>

#include "engine/step.h"
#include "engine/units.h"

namespace ZiforaPlugin {

/// A text of the status line: a phrase whose %d and %s take, in turn, the
/// texts of its parts, each translated on its own ("in row %d" ...), or a
/// plain text ("4 7") if there is no phrase.
struct HintText {
  const char* phrase = nullptr;
  std::vector<HintText> parts;
  std::string plain;
};

/// Returns the text with every phrase in it translated.
std::string hint_text(const HintText& text,
                      const std::function<const char*(const char*)>& translate);

/// Returns the candidates that the step is about in a cell it rests on, given
/// the cell's candidates and those the step removes from it (bit n for digit n).
Zifora::Mask digits_about(const Zifora::Step& step, Zifora::Mask candidates, Zifora::Mask removed);

/// Returns the step's technique with its digits and the places it rests on,
/// for example "Naked pair 4 7 in row 3". candidates holds each cell's
/// candidates the step was found on.
HintText step_text(const Zifora::Step& step, const Zifora::Mask* candidates);

/// Returns the text of the hardest of the steps that lead to a placed number:
/// a chain (or a guess) by its phrase alone, as its places would not fit;
/// another technique keeps its text.
HintText leading_text(Zifora::Technique t, const HintText& text);
/// Returns the leading text followed by the placed number, for example
/// "X-Chain, then 5 in row 1, column 2".
HintText then_text(HintText leading, int digit, int cell);

HintText wrong_number_text(int cell);
HintText no_step_text();

}  // namespace ZiforaPlugin

#endif
