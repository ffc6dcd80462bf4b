#pragma once
// KS X 1001, the CP949 extension pairs and CP932 against Unicode. The data comes from iconv's
// EUC-KR, CP949 and CP932 converters through tools/generate_unicode_tables.cpp, which writes
// core/unicode/ks_x1001_unicode_table.cpp, core/unicode/cp949_unicode_table.cpp and
// core/unicode/cp932_unicode_table.cpp; this header holds the layout the generator fills and the
// lookups over it.
//
// A code counts as mapped only when iconv decodes it to one code point that iconv encodes back
// to the very same code, so decoding then encoding gives back the bytes. (CP932 names some
// characters twice, for example U+2252 at 0x81E0 and 0x8790; the second code counts as
// unmapped.) Encoding also knows the code points that iconv encodes but never decodes to.
#include <bit>
#include <cstdint>

#include "core/unicode/cp949_pair.h"
#include "core/text/text.h"

namespace tavelnor {

inline constexpr char32_t NoUnicode = 0xFFFF;  // a noncharacter, never a mapping
inline constexpr unsigned NoCode = 0xFFFF;     // neither a KS X 1001 nor a CP932 code

namespace unicode_tables {

inline constexpr std::uint16_t None = 0xFFFF;

inline constexpr unsigned KsFirstByte = 0xA1;
inline constexpr unsigned KsByteCount = 94;

// The Hangul syllables U+AC00-U+D7A3.
inline constexpr char32_t FirstHangulSyllable = 0xAC00;
inline constexpr unsigned HangulSyllableCount = 11172;

// The CP949 extension pairs, in the order of their codes, are the Hangul syllables that KS X
// 1001 lacks, in Unicode order: a bit for each syllable tells whether it is one of them (bit k
// of word w for FirstHangulSyllable + 64 * w + k), and each lead byte gives its first one, as
// its distance from FirstHangulSyllable. The pair's syllable is then as many marked syllables
// on as the trail stands among its lead's trails.
inline constexpr unsigned Cp949ExtensionSyllableWords = (HangulSyllableCount + 63) / 64;

// CP932 pairs: 60 lead bytes (0x81-0x9F, 0xE0-0xFC); only trails 0x40-0xFC are ever mapped.
inline constexpr unsigned Cp932LeadCount = 60;
inline constexpr unsigned Cp932TrailFirst = 0x40;
inline constexpr unsigned Cp932TrailLast = 0xFC;
inline constexpr unsigned Cp932TrailCount = Cp932TrailLast - Cp932TrailFirst + 1;

constexpr unsigned Cp932LeadIndex(unsigned lead) {
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

// Encoding is a two-level table over the Basic Multilingual Plane (no table reaches past it):
// the index gives, for each run of EncodeBlockSize code points, the block that holds their
// codes; block 0 holds only None and serves every run without a character.
inline constexpr unsigned EncodeBlockBits = 6;
inline constexpr unsigned EncodeBlockSize = 1u << EncodeBlockBits;
inline constexpr unsigned EncodeIndexSize = 0x10000 >> EncodeBlockBits;

extern const std::uint16_t KsX1001Decode[KsByteCount * KsByteCount];
extern const std::uint16_t KsX1001EncodeIndex[EncodeIndexSize];
extern const std::uint16_t KsX1001EncodeBlocks[][EncodeBlockSize];

extern const std::uint64_t Cp949ExtensionSyllables[Cp949ExtensionSyllableWords];
extern const std::uint16_t Cp949ExtensionLeadStarts[Cp949ExtensionLeadCount];

extern const std::uint16_t Cp932SingleByteDecode[256];
extern const std::uint16_t Cp932DoubleByteDecode[Cp932LeadCount * Cp932TrailCount];
extern const std::uint16_t Cp932EncodeIndex[EncodeIndexSize];
extern const std::uint16_t Cp932EncodeBlocks[][EncodeBlockSize];

inline unsigned Encode(const std::uint16_t* index, const std::uint16_t (*blocks)[EncodeBlockSize],
                       char32_t character) {
  if (character > 0xFFFF) return NoCode;
  return blocks[index[character >> EncodeBlockBits]][character & (EncodeBlockSize - 1)];
}

}  // namespace unicode_tables

// Appends a code of these tables: its byte, or its two bytes.
inline void AppendCode(Text& out, unsigned code) {
  if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

// The Unicode of the KS X 1001 character whose KS Code bytes are `first` `second` (each
// 0xA1-0xFE), or NoUnicode.
inline char32_t UnicodeOfKsPair(unsigned first, unsigned second) {
  using namespace unicode_tables;
  return KsX1001Decode[(first - KsFirstByte) * KsByteCount + (second - KsFirstByte)];
}

// The KS Code (256 * first byte + second byte) of `character`, or NoCode.
inline unsigned KsCodeOfUnicode(char32_t character) {
  using namespace unicode_tables;
  return Encode(KsX1001EncodeIndex, KsX1001EncodeBlocks, character);
}

// The Hangul syllable of the CP949 extension pair `lead` `trail`, or NoUnicode for bytes that
// are no such pair.
inline char32_t UnicodeOfCp949ExtensionPair(unsigned lead, unsigned trail) {
  using namespace unicode_tables;
  if (!IsCp949ExtensionPair(lead, trail)) return NoUnicode;
  const unsigned start = Cp949ExtensionLeadStarts[lead - Cp949ExtensionLeadFirst];
  auto steps = static_cast<unsigned>(Cp949ExtensionTrailIndex(lead, trail));
  unsigned word = start / 64;
  std::uint64_t marked = Cp949ExtensionSyllables[word] & (~std::uint64_t{0} << (start % 64));
  for (auto count = static_cast<unsigned>(std::popcount(marked)); steps >= count;
       count = static_cast<unsigned>(std::popcount(marked))) {
    steps -= count;
    marked = Cp949ExtensionSyllables[++word];
  }
  for (; steps > 0; --steps) marked &= marked - 1;
  return FirstHangulSyllable + 64 * word + static_cast<unsigned>(std::countr_zero(marked));
}

// The Unicode of the CP932 one-byte character `byte`, or NoUnicode.
inline char32_t UnicodeOfCp932Byte(unsigned byte) {
  return unicode_tables::Cp932SingleByteDecode[byte];
}

// The Unicode of the CP932 pair `lead` `trail` (lead 0x81-0x9F or 0xE0-0xFC), or NoUnicode.
inline char32_t UnicodeOfCp932Pair(unsigned lead, unsigned trail) {
  using namespace unicode_tables;
  if (trail < Cp932TrailFirst || trail > Cp932TrailLast) return NoUnicode;
  return Cp932DoubleByteDecode[Cp932LeadIndex(lead) * Cp932TrailCount + (trail - Cp932TrailFirst)];
}

// The CP932 code of `character` (a byte value, or 256 * lead + trail), or NoCode.
inline unsigned Cp932CodeOfUnicode(char32_t character) {
  using namespace unicode_tables;
  return Encode(Cp932EncodeIndex, Cp932EncodeBlocks, character);
}

}  // namespace tavelnor
