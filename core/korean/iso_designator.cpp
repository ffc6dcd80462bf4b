#include "core/korean/iso_designator.h"

namespace tavelnor {

namespace {

// Whether `index` starts a character of the character view. The bytes just before it that
// could be lead bytes pair off from the last byte that cannot be one, so their count decides;
// this keeps the search from walking the whole text up to the first ESC.
bool StartsCharacter(TextView text, std::size_t index) {
  std::size_t leadsBefore = 0;
  while (leadsBefore < index && IsLeadByte(ByteAt(text, index - leadsBefore - 1))) ++leadsBefore;
  return leadsBefore % 2 == 0;
}

std::size_t FindFirstDesignator(TextView text) {
  for (std::size_t found = text.find(IsoDesignator); found != TextView::npos;
       found = text.find(IsoDesignator, found + 1)) {
    if (StartsCharacter(text, found)) return found;
  }
  return TextView::npos;
}

}  // namespace

AroundIsoDesignator SplitAtIsoDesignator(TextView text) {
  const std::size_t found = FindFirstDesignator(text);
  if (found == TextView::npos) return {.before = text, .after = {}};
  std::size_t end = found + IsoDesignator.size();
  if (text.substr(end, CrLf.size()) == CrLf) end += CrLf.size();
  return {.before = text.substr(0, found), .after = text.substr(end)};
}

Text StripIsoDesignator(Text text) {
  const AroundIsoDesignator around = SplitAtIsoDesignator(text);
  const std::size_t start = around.before.size();
  text.erase(start, text.size() - around.after.size() - start);
  return text;
}

}  // namespace tavelnor
