/*
 * Turns Unicode text into bytes of a single code. One pass over the text picks the code, and a
 * second looks up each character in it, counting those that become "?". The clipboard conversion
 * runs this first and then mends line ends in the resulting bytes.
 */
#include "core/unicode/unicode_text.h"

#include <algorithm>

#include "core/unicode/unicode_tables.h"

namespace tavelnor {

namespace {

constexpr char Unfit = '?';

bool IsHangul(char32_t character) {
  return (character >= 0xAC00 && character <= 0xD7A3) ||  // syllables
         (character >= 0x1100 && character <= 0x11FF) ||  // jamo
         (character >= 0x3130 && character <= 0x318F);    // compatibility jamo
}

enum class Choice { KsCode, Latin1, Cp932 };

bool IsKana(char32_t character) {
  return (character >= 0x3041 && character <= 0x30FF) ||  // hiragana, katakana
         (character >= 0x31F0 && character <= 0x31FF) ||  // katakana extensions
         (character >= 0xFF66 && character <= 0xFF9F);    // half-width katakana
}

// The order of the tests matters: one Hangul character settles on KS Code before the others are
// looked at. Empty or pure ASCII text that may be mojibake passes the second test, so it comes out
// as Latin-1 with isKsCode false.
Choice ChoiceFor(std::u32string_view text, UnicodeReading reading) {
  if (reading == UnicodeReading::AsItReads) return Choice::KsCode;
  if (std::any_of(text.begin(), text.end(), IsHangul)) return Choice::KsCode;
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; })) {
    return Choice::Latin1;
  }
  return Choice::Cp932;
}

unsigned CodeOf(Choice choice, char32_t character) {
  switch (choice) {
    case Choice::KsCode:
      // The KS table holds only two-byte codes, so ASCII has to bypass it or it would become "?".
      return character < 0x80 ? character : KsCodeOfUnicode(character);
    case Choice::Latin1:
      // Needs no check, as ChoiceFor picks Latin-1 only when every character is below 0x100.
      return character;
    case Choice::Cp932:
      return Cp932CodeOfUnicode(character);
  }
  return NoCode;
}

}  // namespace

UnicodeBytes ConvertUnicodeTextToBytes(std::u32string_view text, UnicodeReading reading) {
  const Choice choice = ChoiceFor(text, reading);
  UnicodeBytes result;
  result.isKsCode = choice == Choice::KsCode;
  // No code is longer than two bytes, so the buffer never grows in the loop.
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

bool IsPlainlyJapanese(std::u32string_view text) {
  std::size_t beyondAscii = 0;
  std::size_t kana = 0;
  for (const char32_t character : text) {
    beyondAscii += character >= 0x80;
    kana += IsKana(character);
  }
  // With 10 characters past ASCII, 2 kana are enough (10 >= 10); with 11 they are not (10 < 11).
  // Without the first test, pure ASCII would pass as 0 >= 0.
  return kana > 0 && kana * 5 >= beyondAscii;
}

UnicodeBytes ConvertClipboardTextToBytes(std::u32string_view text) {
  UnicodeBytes converted = ConvertUnicodeTextToBytes(text);
  // No code of the rule has 0x0D or 0x0A inside a two-byte character, so the bytes show the
  // text's line ends as they are.
  Text bytes;
  bytes.reserve(converted.bytes.size());
  for (std::size_t index = 0; index < converted.bytes.size(); ++index) {
    // Looks back in the unchanged bytes: LF LF becomes CR LF CR LF, while CR LF and a lone CR
    // stay.
    if (converted.bytes[index] == '\n' && (index == 0 || converted.bytes[index - 1] != '\r')) {
      bytes.push_back('\r');
    }
    bytes.push_back(converted.bytes[index]);
  }
  converted.bytes = std::move(bytes);
  return converted;
}

}  // namespace tavelnor
