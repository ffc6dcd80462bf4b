/*
 * Searches the bracketed font lists, takes them apart and lays them out for a message. The lists
 * are UTF-8 and are searched byte by byte, so a match counts only when both its ends fall between
 * characters.
 */
#include "app/hangul_font_lists.h"

#include <cstddef>
#include <span>

namespace tavelnor {
namespace {

constexpr std::string_view OpenBracket = "「";
constexpr std::string_view CloseBracket = "」";

// Continuation bytes have the form 10xxxxxx. The bracket 「 is E3 80 8C: E3 starts it, 80 and 8C
// continue it.
constexpr bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// A UTF-8 character starts at `index` unless the byte there continues the one before.
bool StartsCharacter(std::string_view text, std::size_t index) {
  // The end of the text counts as a boundary and is tested first, so no byte past it is read.
  return index == text.size() || !IsContinuationByte(ByteAt(text, index));
}

// How many names each line of a list's display holds.
constexpr int ShiftKsNamesPerLine[] = {3, 4};
// The counts must add up to the names in the list, 4 + 4 + 4 = 12 here and 3 + 4 = 7 above, or
// FontListForDisplay drops names or searches past the last bracket.
constexpr int KsNamesPerLine[] = {4, 4, 4};

}  // namespace

bool BelongsToFontList(std::string_view list, std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t index = list.find(name); index != std::string_view::npos;
       index = list.find(name, index + 1)) {
    if (StartsCharacter(list, index) && StartsCharacter(list, index + name.size())) return true;
  }
  return false;
}

std::vector<std::string> NamesInFontList(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t open = list.find(OpenBracket); open != std::string_view::npos;) {
    const std::size_t begin = open + OpenBracket.size();
    const std::size_t close = list.find(CloseBracket, begin);
    // A name without its closing bracket is left out and ends the list.
    if (close == std::string_view::npos) break;
    names.emplace_back(list.substr(begin, close - begin));
    open = list.find(OpenBracket, close + CloseBracket.size());
  }
  return names;
}

Text FontListForDisplay(DocumentCode code) {
  const bool shiftKs = code == DocumentCode::ShiftKs;
  const std::string_view list = shiftKs ? KwFontList : KsFontList;
  const std::span<const int> namesPerLine =
      shiftKs ? std::span<const int>(ShiftKsNamesPerLine) : std::span<const int>(KsNamesPerLine);
  Text shown;
  std::size_t lineStart = 0;
  for (const int names : namesPerLine) {
    std::size_t lineEnd = lineStart;
    for (int name = 0; name < names; ++name) {
      lineEnd = list.find(CloseBracket, lineEnd) + CloseBracket.size();
    }
    if (lineStart != 0) shown += CrLf;
    shown += list.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd;
  }
  return shown;
}

}  // namespace tavelnor
