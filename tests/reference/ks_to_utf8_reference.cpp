/*
 * Converts KS Code to UTF-8 and tallies what has no mapping. Each unit gives one character, and a
 * KS pair without a mapping or a high byte outside any pair gives ReplacementCharacter, which the
 * tally looks for.
 */
#include "tests/reference/ks_to_utf8_reference.h"

#include "core/unicode/cp949_pair.h"
#include "core/text/ks_pair.h"
#include "core/unicode/unicode_tables.h"
#include "core/unicode/utf8.h"

namespace tavelnor::reference {

Utf8Conversion ConvertKsToUtf8(TextView text) {
  Utf8Conversion result;
  for (std::size_t index = 0; index < text.size();) {
    const unsigned char byte = ByteAt(text, index);
    char32_t character = byte < 0x80 ? byte : ReplacementCharacter;
    std::size_t width = 1;
    if (IsKsPairAt(text, index)) {
      const char32_t mapped = UnicodeOfKsPair(byte, ByteAt(text, index + 1));
      if (mapped != NoUnicode) character = mapped;
      width = 2;
    } else if (IsCp949ExtensionPairAt(text, index)) {
      character = UnicodeOfCp949ExtensionPair(byte, ByteAt(text, index + 1));
      width = 2;
    }
    // The old count of 0 marks the first miss, so firstUnmappedOffset has a meaning only when
    // unmappedCount is not 0.
    if (character == ReplacementCharacter && result.unmappedCount++ == 0) {
      result.firstUnmappedOffset = index;
    }
    AppendUtf8(result.utf8, character);
    index += width;
  }
  return result;
}

}  // namespace tavelnor::reference
