/*
 * Converts Shift-JIS to Shift-KS through a table and finds the first double-byte character left
 * over. Both entry points index the table with FirstTargets and look pairs up with
 * FindDoubleByteTarget, so they agree on what the table covers. The maps point into the caller's
 * table, which must stay unchanged during the call. Voicing marks look back at the output written
 * so far, so characters must be handled in order.
 */
#include "tests/reference/shift_jis_to_shift_ks_reference.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "core/korean/character.h"
#include "core/gateway/conv_table.h"
#include "core/unicode/cp932_twins.h"
#include "core/text/ks_pair.h"

namespace tavelnor::reference {
namespace {

// The voiced form of each entry is the next code, as AppendMark is called with a step of 1 for
// this list.
constexpr std::array<unsigned, 20> VoiceableKana = {
    0x864A, 0x864C, 0x864E, 0x8650, 0x8652, 0x8654, 0x8656, 0x8658, 0x865A, 0x865C,
    0x865E, 0x8660, 0x8663, 0x8665, 0x8667, 0x866E, 0x8671, 0x8674, 0x8677, 0x867A};
// These five also stand in the list above: 0x866E becomes 0x866F with one mark and 0x8670 with the
// other.
constexpr std::array<unsigned, 5> SemiVoiceableKana = {0x866E, 0x8671, 0x8674, 0x8677, 0x867A};

// Where the last character of `text` starts in its character view.
std::size_t LastCharacterStart(TextView text) {
  // An empty text gives 0 as well, so AppendMark tests for that before it calls this.
  std::size_t last = 0;
  ForEachCharacter(text, [&](std::size_t index, std::size_t) { last = index; });
  return last;
}

Text Character(unsigned code) {
  Text character;
  AppendCharacter(character, code);
  return character;
}

// The target of the first pair of [from, to) whose source is each source, from one ordered
// pass over the range.
std::map<Text, const Text*, std::less<>> FirstTargets(const std::vector<ConvPair>& table,
                                                      std::size_t from, std::size_t to) {
  std::map<Text, const Text*, std::less<>> first;
  for (std::size_t pair = from; pair < to; ++pair) {
    // emplace leaves an existing key alone, so the earliest pair of a repeated source wins.
    first.emplace(table[pair].source, &table[pair].target);
  }
  return first;
}

const Text* FindTarget(const std::map<Text, const Text*, std::less<>>& first, TextView source) {
  const auto found = first.find(source);
  // Null means that no pair has the source; a pair with an empty target gives a pointer to an
  // empty text.
  return found == first.end() ? nullptr : found->second;
}

// A pair that CP932 holds twice takes its twin's target, when the table has the twin.
const Text* FindDoubleByteTarget(const std::map<Text, const Text*, std::less<>>& first,
                                 TextView source) {
  const unsigned code = CharacterCodeAt(source, 0);
  for (const Cp932Twin& twin : Cp932Twins) {
    if (twin.pair != code) continue;
    // A twin missing from the table does not end the search: the loop goes on, and the pair's own
    // entry is tried last.
    if (const Text* target = FindTarget(first, Character(twin.twin))) return target;
  }
  return FindTarget(first, source);
}

// A voicing mark merges into the last character of `out` when that is a listed double-byte
// kana, else it is appended as the standalone mark.
void AppendMark(Text& out, bool first, unsigned standalone, unsigned step,
                const unsigned* kanaBegin, const unsigned* kanaEnd, bool voicesU) {
  // The output can be empty after the first character too, when the half-width targets so far were
  // empty.
  if (!first && !out.empty()) {
    const std::size_t last = LastCharacterStart(out);
    if (last + 2 == out.size()) {
      const unsigned code = CharacterCodeAt(out, last);
      if (std::find(kanaBegin, kanaEnd, code) != kanaEnd || (voicesU && code == 0x8645)) {
        out.resize(last);
        // 0x8645 is in neither list because its voiced form is not beside it; any other match
        // moves by the step, as 0x864A + 1 = 0x864B.
        out += Character(code == 0x8645 ? 0x8694 : code + step);
        return;
      }
    }
  }
  out += Character(standalone);
}

}  // namespace

Text ConvertShiftJisToShiftKs(TextView text, const std::vector<ConvPair>& table) {
  const auto doubleByteTargets = FirstTargets(table, 0, ConvDoubleBytePairs);
  const auto halfWidthTargets = FirstTargets(table, ConvDoubleBytePairs, ConvPairs);
  Text out;
  ForEachCharacter(text, [&](std::size_t index, std::size_t width) {
    const TextView character = text.substr(index, width);
    const unsigned char byte = ByteAt(text, index);
    if (width == 2) {
      const Text* target = FindDoubleByteTarget(doubleByteTargets, character);
      out += target == nullptr ? Text(character) : target->empty() ? "<NA>" : *target;
    } else if (byte >= 0xA1 && byte <= 0xDD) {
      const Text* target = FindTarget(halfWidthTargets, character);
      // An empty half-width target adds nothing, unlike the "<NA>" of the double-byte branch.
      out += target == nullptr ? Text(character) : *target;
    } else if (byte == 0xDE) {
      AppendMark(out, index == 0, 0x8167, 1, VoiceableKana.begin(), VoiceableKana.end(), true);
    } else if (byte == 0xDF) {
      AppendMark(out, index == 0, 0x8165, 2, SemiVoiceableKana.begin(), SemiVoiceableKana.end(),
                 false);
    } else {
      out += character;
    }
  });
  return out;
}

std::optional<LeftOverPair> FirstLeftOverPair(TextView text, const std::vector<ConvPair>& table) {
  const auto doubleByteTargets = FirstTargets(table, 0, ConvDoubleBytePairs);
  std::optional<LeftOverPair> first;
  std::size_t line = 1;
  std::size_t column = 0;
  ForEachCharacter(text, [&](std::size_t index, std::size_t width) {
    ++column;
    // The walk cannot be stopped from inside the callback, so later characters are passed over to
    // keep the first find.
    if (first) return;
    const TextView character = text.substr(index, width);
    if (width == 1) {
      if (character == "\n") {
        ++line;
        // The next character raises this to 1, so columns count from 1 and a double-byte character
        // takes one column.
        column = 0;
      }
      return;
    }
    const KsPair ks = KsPairOfShiftKsPair(ByteAt(character, 0), ByteAt(character, 1));
    // Both conditions are needed: a character in the table is not left over, even when its KS pair
    // does not fit in two bytes.
    if (FindDoubleByteTarget(doubleByteTargets, character) == nullptr &&
        (ks.first > 0xFF || ks.second > 0xFF)) {
      first = LeftOverPair{CharacterCodeAt(character, 0), line, column};
    }
  });
  return first;
}

}  // namespace tavelnor::reference
