/*
 * Turns UTF-8 into KS Code and looks for Hangul, both on the output of the strict DecodeUtf8.
 * ConvertUtf8ToKs tells invalid text from empty text; Utf8HoldsHangul answers false to both.
 */
#include "tests/reference/utf8_to_ks_reference.h"

#include <algorithm>

#include "core/unicode/unicode_tables.h"
#include "tests/reference/utf8_reference.h"

namespace tavelnor::reference {

std::optional<KsFromUtf8> ConvertUtf8ToKs(TextView utf8) {
  const std::optional<std::u32string> characters = DecodeUtf8(utf8);
  if (!characters) return std::nullopt;
  KsFromUtf8 result;
  for (const char32_t character : *characters) {
    // ASCII goes round the table, so a question mark in the input is not counted as unfit.
    const unsigned code = character < 0x80 ? character : KsCodeOfUnicode(character);
    if (code == NoCode) {
      result.ks.push_back('?');
      ++result.unfitCharacters;
    } else {
      AppendCode(result.ks, code);
    }
  }
  return result;
}

bool Utf8HoldsHangul(TextView utf8) {
  const std::optional<std::u32string> characters = DecodeUtf8(utf8);
  return characters && std::any_of(characters->begin(), characters->end(), [](char32_t c) {
           return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
                  (c >= 0x3130 && c <= 0x318F);
         });
}

}  // namespace tavelnor::reference
