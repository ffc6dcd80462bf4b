/*
 * One scan of the whole text picks a single encoding, then a second pass turns each character into
 * a code and appends its bytes. Line feeds are dealt with before the lookup, and NoCode is the
 * signal that leads to the substitute byte.
 */
#include "core/clipboard_text.h"

#include <algorithm>

#include "core/unicode_tables.h"

namespace tavelnor {

namespace {

constexpr char Unfit = '?';

bool IsHangul(char32_t character) {
  return (character >= 0x1100 && character <= 0x11FF) ||  // Hangul Jamo
         (character >= 0x3130 && character <= 0x318F) ||  // Hangul Compatibility Jamo
         (character >= 0xA960 && character <= 0xA97F) ||  // Hangul Jamo Extended-A
         (character >= 0xAC00 && character <= 0xD7FF) ||  // syllables, Jamo Extended-B
         (character >= 0xFFA0 && character <= 0xFFDC);    // half-width Hangul
}

enum class Choice { KsCode, Latin1, Cp932 };

Choice ChoiceFor(std::u32string_view text) {
  // Tested first, so one syllable among Latin-1 letters sends the whole text to KS Code.
  if (std::any_of(text.begin(), text.end(), IsHangul)) return Choice::KsCode;
  // This also holds for an empty text, which then yields no bytes.
  if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; })) {
    return Choice::Latin1;
  }
  return Choice::Cp932;
}

unsigned CodeOf(Choice choice, char32_t character) {
  switch (choice) {
    case Choice::KsCode:
      if (character < 0x80) return character;
      if (const unsigned ks = KsCodeOfUnicode(character); ks != NoCode) return ks;
      return Cp932CodeOfUnicode(character);
    case Choice::Latin1:
      // ChoiceFor has found every character below 0x100, so each is its own code.
      return character;
    case Choice::Cp932:
      return Cp932CodeOfUnicode(character);
  }
  return NoCode;
}

}  // namespace

Text ConvertClipboardTextToBytes(std::u32string_view text) {
  const Choice choice = ChoiceFor(text);
  Text bytes;
  bytes.reserve(text.size() * 2);
  for (std::size_t index = 0; index < text.size(); ++index) {
    // A line feed after a carriage return takes the ordinary path below, so CR LF is not given a
    // second CR.
    if (text[index] == U'\n' && (index == 0 || text[index - 1] != U'\r')) {
      bytes.append(CrLf);
      continue;
    }
    const unsigned code = CodeOf(choice, text[index]);
    if (code == NoCode) {
      bytes.push_back(Unfit);
    } else {
      AppendCode(bytes, code);
    }
  }
  return bytes;
}

}  // namespace tavelnor
