/*
 * Turns UTF-32 text into bytes in two passes: the first settles one code for the whole text, the
 * second maps each character through it. The clipboard form runs that conversion first and then
 * mends the line ends in its bytes. Both return the count of replaced characters, so a caller can
 * tell when something was lost.
 */
#include "core/unicode_text.h"

#include <algorithm>

#include "core/unicode_tables.h"

namespace tavelnor {

namespace {

constexpr char Unfit = '?';

bool IsHangul(char32_t character) {
  return (character >= 0xAC00 && character <= 0xD7A3) ||  // syllables
         (character >= 0x1100 && character <= 0x11FF) ||  // jamo
         (character >= 0x3130 && character <= 0x318F);    // compatibility jamo
}

enum class Choice { KsCode, Latin1, Cp932 };

Choice ChoiceFor(std::u32string_view text) {
  // Hangul is tested first, so one syllable among Latin-1 letters puts the whole text in KS Code.
  // An empty text passes the Latin-1 test and yields no bytes.
  if (std::any_of(text.begin(), text.end(), IsHangul)) return Choice::KsCode;
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; })) {
    return Choice::Latin1;
  }
  return Choice::Cp932;
}

unsigned CodeOf(Choice choice, char32_t character) {
  switch (choice) {
    case Choice::KsCode:
      return character < 0x80 ? character : KsCodeOfUnicode(character);
    case Choice::Latin1:
      return character;
    case Choice::Cp932:
      return Cp932CodeOfUnicode(character);
  }
  return NoCode;
}

}  // namespace

UnicodeBytes ConvertUnicodeTextToBytes(std::u32string_view text) {
  const Choice choice = ChoiceFor(text);
  UnicodeBytes result;
  result.bytes.reserve(text.size() * 2);
  for (const char32_t character : text) {
    const unsigned code = CodeOf(choice, character);
    if (code == NoCode) {
      result.bytes.push_back(Unfit);
      ++result.unfitCharacters;
    } else {
      AppendCode(result.bytes, code);
    }
  }
  return result;
}

UnicodeBytes ConvertClipboardTextToBytes(std::u32string_view text) {
  UnicodeBytes converted = ConvertUnicodeTextToBytes(text);
  // No code of the rule has 0x0D or 0x0A inside a two-byte character, so the bytes show the
  // text's line ends as they are.
  Text bytes;
  bytes.reserve(converted.bytes.size());
  for (std::size_t index = 0; index < converted.bytes.size(); ++index) {
    // Looks back in the converted bytes, not in the output, so an existing CR LF gains nothing:
    // "a\nb\r\n" becomes "a\r\nb\r\n".
    if (converted.bytes[index] == '\n' && (index == 0 || converted.bytes[index - 1] != '\r')) {
      bytes.push_back('\r');
    }
    bytes.push_back(converted.bytes[index]);
  }
  converted.bytes = std::move(bytes);
  return converted;
}

}  // namespace tavelnor
