// Writes the KS X 1001 <-> Unicode, CP949 extension and CP932 <-> Unicode tables of the core
// from glibc iconv's EUC-KR, CP949 and CP932 converters:
//   generate_unicode_tables OUTPUT_DIRECTORY
// writes OUTPUT_DIRECTORY/ks_x1001_unicode_table.cpp, OUTPUT_DIRECTORY/cp949_unicode_table.cpp
// and OUTPUT_DIRECTORY/cp932_unicode_table.cpp in the layout of core/unicode/unicode_tables.h, and
// OUTPUT_DIRECTORY/cp932_twins.h, the pairs of CP932's duplicate rows and their twins. The output
// depends only on iconv's tables, so a rerun on the same glibc gives the same files.
#include <gnu/libc-version.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/unicode/cp949_pair.h"
#include "core/text/ks_pair.h"
#include "core/text/text.h"
#include "core/unicode/unicode_tables.h"
#include "tools/iconv_converter.h"

namespace tavelnor {
namespace {

using namespace unicode_tables;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "generate_unicode_tables: " << why << "\n";
  std::exit(1);
}

std::string BytesOf(unsigned code) {
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Codes and code points a converter maps both ways (decode and encode agree), plus those it
// only encodes.
class Mapping {
 public:
  Mapping(const char* charset) : decoder_("UTF-32LE", charset), encoder_(charset, "UTF-32LE") {}

  // The code point of `code` when decoding gives one that encodes back to `code`, else None.
  std::uint16_t Decode(unsigned code) {
    const auto decoded = decoder_.Convert(BytesOf(code));
    if (!decoded) return None;
    const std::u32string characters = CodePointsOf(*decoded);
    if (characters.size() != 1) return None;
    if (characters[0] >= None) Fail("a mapping lies outside the Basic Multilingual Plane");
    if (EncodedCode(characters[0]) != code) return None;
    encode_[characters[0]] = static_cast<std::uint16_t>(code);
    return static_cast<std::uint16_t>(characters[0]);
  }

  // After every code is decoded: adds the code points that iconv encodes to a code `accepts`
  // but that no code decodes to.
  template <typename Accepts>
  void AddEncodeOnly(Accepts accepts) {
    for (char32_t character = 0; character < 0x110000; ++character) {
      if (character >= 0xD800 && character <= 0xDFFF) continue;
      if (character < encode_.size() && encode_[character] != None) continue;
      const unsigned code = EncodedCode(character);
      if (code == NoCode || !accepts(code)) continue;
      if (character >= None) Fail("an encoding lies outside the Basic Multilingual Plane");
      encode_[character] = static_cast<std::uint16_t>(code);
      ++encodeOnlyCount_;
    }
  }

  const std::vector<std::uint16_t>& Encoding() const { return encode_; }
  int EncodeOnlyCount() const { return encodeOnlyCount_; }

 private:
  unsigned EncodedCode(char32_t character) {
    const auto encoded = encoder_.Convert(Utf32Of(character));
    if (!encoded || encoded->empty() || encoded->size() > 2) return NoCode;
    if (encoded->size() == 1) return ByteAt(*encoded, 0);
    return ByteAt(*encoded, 0) * 256u + ByteAt(*encoded, 1);
  }

  IconvConverter decoder_;
  IconvConverter encoder_;
  std::vector<std::uint16_t> encode_ = std::vector<std::uint16_t>(0x10000, None);
  int encodeOnlyCount_ = 0;
};

// The display codec shows one-byte units as ASCII, control pictures and (for Shift-KS)
// half-width katakana, so no pair may decode to those code points.
void CheckPairsFreeForDisplay(const std::vector<std::uint16_t>& pairs, const char* table) {
  for (std::uint16_t character : pairs) {
    if (character < 0x80 || (character >= 0x2400 && character <= 0x243F) ||
        (character >= 0xFF61 && character <= 0xFF9F)) {
      Fail(std::string(table) + " has a pair that the display gives to a single byte");
    }
  }
}

template <typename Value>
void WriteValues(std::ostream& out, const Value* values, std::size_t count) {
  constexpr int Digits = 2 * sizeof(Value);
  const std::size_t perLine = 96 / (Digits + 4);
  char text[24];
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "0x%0*llX,", Digits,
                  static_cast<unsigned long long>(values[i]));
    out << (i % perLine == 0 ? "    " : " ") << text;
    if (i % perLine == perLine - 1 || i + 1 == count) out << "\n";
  }
}

template <typename Value>
void WriteArray(std::ostream& out, const std::string& declaration,
                const std::vector<Value>& values) {
  out << "const std::uint" << 8 * sizeof(Value) << "_t " << declaration << " = {\n";
  WriteValues(out, values.data(), values.size());
  out << "};\n\n";
}

// The two-level encoding table: an index of blocks, block 0 empty, blocks in code point order.
void WriteEncoding(std::ostream& out, const std::string& name,
                   const std::vector<std::uint16_t>& encoding) {
  std::vector<std::uint16_t> index(EncodeIndexSize, 0);
  std::vector<unsigned> blockStarts;
  for (unsigned run = 0; run < EncodeIndexSize; ++run) {
    const auto begin = encoding.begin() + run * EncodeBlockSize;
    bool empty = true;
    for (auto it = begin; it != begin + EncodeBlockSize; ++it) empty = empty && *it == None;
    if (empty) continue;
    blockStarts.push_back(run * EncodeBlockSize);
    index[run] = static_cast<std::uint16_t>(blockStarts.size());
  }
  WriteArray(out, name + "EncodeIndex[EncodeIndexSize]", index);
  out << "const std::uint16_t " << name << "EncodeBlocks[][EncodeBlockSize] = {\n";
  const std::vector<std::uint16_t> empty(EncodeBlockSize, None);
  out << "    // every run without a character\n    {\n";
  WriteValues(out, empty.data(), EncodeBlockSize);
  out << "    },\n";
  for (unsigned start : blockStarts) {
    char heading[32];
    std::snprintf(heading, sizeof heading, "    // U+%04X\n    {\n", start);
    out << heading;
    WriteValues(out, &encoding[start], EncodeBlockSize);
    out << "    },\n";
  }
  out << "};\n\n";
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  if (!file.flush()) Fail("cannot write " + path);
}

std::string Header(const char* what) {
  std::ostringstream out;
  out << "// Generated by tools/generate_unicode_tables.cpp from the iconv of glibc "
      << gnu_get_libc_version() << "; do not edit by hand.\n"
      << "// Rerun after changing the generator or the layout in core/unicode/unicode_tables.h:\n"
      << "//   cmake -S . -B build -G Ninja && cmake --build build --target unicode_tables\n"
      << "// " << what << "\n"
      << "#include \"core/unicode/unicode_tables.h\"\n\n"
      << "namespace tavelnor::unicode_tables {\n\n";
  return out.str();
}

constexpr const char* Footer = "}  // namespace tavelnor::unicode_tables\n";

void GenerateKsX1001(const std::string& directory) {
  Mapping mapping("EUC-KR");
  std::vector<std::uint16_t> decode;
  int mapped = 0;
  for (unsigned first = KsFirstByte; first < KsFirstByte + KsByteCount; ++first) {
    for (unsigned second = KsFirstByte; second < KsFirstByte + KsByteCount; ++second) {
      decode.push_back(mapping.Decode(first * 256 + second));
      mapped += decode.back() != None;
    }
  }
  mapping.AddEncodeOnly([](unsigned code) {
    return code > 0xFF && code / 256 >= KsFirstByte && code / 256 < KsFirstByte + KsByteCount &&
           code % 256 >= KsFirstByte && code % 256 < KsFirstByte + KsByteCount;
  });
  CheckPairsFreeForDisplay(decode, "KS X 1001");

  std::ostringstream out;
  out << Header("KS X 1001 (EUC-KR pairs 0xA1-0xFE) against Unicode.");
  out << "// KS Code pairs row by row: (first - 0xA1) * 94 + (second - 0xA1).\n";
  WriteArray(out, "KsX1001Decode[KsByteCount * KsByteCount]", decode);
  WriteEncoding(out, "KsX1001", mapping.Encoding());
  out << Footer;
  WriteFile(directory + "/ks_x1001_unicode_table.cpp", out.str());
  std::cerr << "KS X 1001: " << mapped << " pairs mapped, " << mapping.EncodeOnlyCount()
            << " code points encode only\n";
}

bool IsHangulSyllable(char32_t character) {
  return character >= FirstHangulSyllable && character < FirstHangulSyllable + HangulSyllableCount;
}

// CP949 is KS X 1001 plus the extension pairs of core/unicode/cp949_pair.h, which hold, in the order
// of their codes, the Hangul syllables that KS X 1001 lacks: the layout of the table relies on
// all of this, so each part is checked against iconv.
void GenerateCp949Extension(const std::string& directory) {
  Mapping cp949("CP949");
  Mapping eucKr("EUC-KR");
  std::vector<bool> inKs(HangulSyllableCount, false);
  for (unsigned first = KsFirstByte; first < KsFirstByte + KsByteCount; ++first) {
    for (unsigned second = KsFirstByte; second < KsFirstByte + KsByteCount; ++second) {
      // CP949 lacks a few characters that KS X 1001 gained later (0xA2E8), which KS Code
      // keeps: it may leave a pair unmapped, but never maps one otherwise.
      const std::uint16_t character = eucKr.Decode(first * 256 + second);
      const std::uint16_t asCp949 = cp949.Decode(first * 256 + second);
      if (asCp949 != None && asCp949 != character) {
        Fail("CP949 reads a KS pair otherwise than EUC-KR");
      }
      if (character != None && IsHangulSyllable(character)) {
        inKs[character - FirstHangulSyllable] = true;
      }
    }
  }

  std::vector<std::uint64_t> syllables(Cp949ExtensionSyllableWords, 0);
  std::vector<std::uint16_t> leadStarts;
  char32_t previous = 0;
  unsigned pairs = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      if (IsKsPairByte(lead) && IsKsPairByte(trail)) continue;
      const std::uint16_t character = cp949.Decode(lead * 256 + trail);
      if ((character != None) != IsCp949ExtensionPair(lead, trail)) {
        Fail("CP949 does not map exactly the extension pairs");
      }
      if (character == None) continue;
      const unsigned offset = character - FirstHangulSyllable;
      if (!IsHangulSyllable(character) || character <= previous || inKs[offset]) {
        Fail("the CP949 extension pairs are not the syllables KS X 1001 lacks, in order");
      }
      if (Cp949ExtensionTrailIndex(lead, trail) == 0) {
        leadStarts.push_back(static_cast<std::uint16_t>(offset));
      }
      syllables[offset / 64] |= std::uint64_t{1} << (offset % 64);
      previous = character;
      ++pairs;
    }
  }
  if (pairs != Cp949ExtensionPairCount || leadStarts.size() != Cp949ExtensionLeadCount) {
    Fail("CP949 has another count of extension pairs");
  }

  std::ostringstream out;
  out << Header("The CP949 extension pairs: the Hangul syllables that CP949 adds to KS X 1001.");
  out << "// A bit for each syllable from U+AC00 that is one of them, 64 to a word.\n";
  WriteArray(out, "Cp949ExtensionSyllables[Cp949ExtensionSyllableWords]", syllables);
  out << "// The first syllable of each lead byte from 0x81, as its distance from U+AC00.\n";
  WriteArray(out, "Cp949ExtensionLeadStarts[Cp949ExtensionLeadCount]", leadStarts);
  out << Footer;
  WriteFile(directory + "/cp949_unicode_table.cpp", out.str());
  std::cerr << "CP949: " << pairs << " extension pairs mapped\n";
}

void GenerateCp932(const std::string& directory) {
  Mapping mapping("CP932");
  std::vector<std::uint16_t> singles;
  std::vector<std::uint16_t> pairs(Cp932LeadCount * Cp932TrailCount, None);
  int mapped = 0;
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    singles.push_back(IsLeadByte(static_cast<unsigned char>(byte)) ? None : mapping.Decode(byte));
    mapped += singles.back() != None;
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const std::uint16_t character = mapping.Decode(lead * 256 + trail);
      if (character == None) continue;
      if (trail < Cp932TrailFirst || trail > Cp932TrailLast) Fail("a CP932 trail out of range");
      pairs[Cp932LeadIndex(lead) * Cp932TrailCount + (trail - Cp932TrailFirst)] = character;
      ++mapped;
    }
  }
  mapping.AddEncodeOnly([](unsigned code) {
    return code <= 0xFF ? !IsLeadByte(static_cast<unsigned char>(code))
                        : IsLeadByte(static_cast<unsigned char>(code / 256)) &&
                              code % 256 >= Cp932TrailFirst && code % 256 <= Cp932TrailLast;
  });
  CheckPairsFreeForDisplay(pairs, "CP932");

  std::ostringstream out;
  out << Header("CP932 against Unicode.");
  out << "// One-byte characters by byte value; a lead byte alone is no character.\n";
  WriteArray(out, "Cp932SingleByteDecode[256]", singles);
  out << "// Pairs by lead (0x81-0x9F, then 0xE0-0xFC) and trail 0x40-0xFC.\n";
  WriteArray(out, "Cp932DoubleByteDecode[Cp932LeadCount * Cp932TrailCount]", pairs);
  WriteEncoding(out, "Cp932", mapping.Encoding());
  out << Footer;
  WriteFile(directory + "/cp932_unicode_table.cpp", out.str());
  std::cerr << "CP932: " << mapped << " codes mapped, " << mapping.EncodeOnlyCount()
            << " code points encode only\n";
}


// Windows writes some characters at pairs outside the rows that the Shift-JIS table's sources
// fill (first bytes 0x81-0x9F and 0xE0-0xEF): the IBM extension rows 0xFA-0xFC, and it holds
// symbols of JIS X 0208 a second time in NEC row 13 (0x87). Each such pair has a twin in those
// rows that CP932 decodes to the same character: the pair CP932 encodes that character to,
// where that lies in them (the symbols), else the only one there (the IBM kanji, whose twins
// are the NEC-selected pairs 0xED-0xEE, and the small Roman numerals).
void GenerateCp932Twins(const std::string& directory) {
  IconvConverter decoder("UTF-32LE", "CP932");
  IconvConverter encoder("CP932", "UTF-32LE");
  const auto decode = [&](unsigned code) -> std::optional<char32_t> {
    const auto decoded = decoder.Convert(BytesOf(code));
    if (!decoded) return std::nullopt;
    const std::u32string characters = CodePointsOf(*decoded);
    if (characters.size() != 1) return std::nullopt;
    return characters[0];
  };
  const auto inTableRows = [](unsigned lead) {
    return lead <= 0x9F || (lead >= 0xE0 && lead <= 0xEF);
  };
  std::map<char32_t, std::vector<unsigned>> codesInTableRows;
  for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
    if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = Cp932TrailFirst; trail <= Cp932TrailLast; ++trail) {
      const unsigned code = lead * 256 + trail;
      if (const auto character = decode(code)) codesInTableRows[*character].push_back(code);
    }
  }
  std::vector<std::pair<unsigned, unsigned>> twins;
  for (unsigned lead : {0x87u, 0xFAu, 0xFBu, 0xFCu}) {
    for (unsigned trail = Cp932TrailFirst; trail <= Cp932TrailLast; ++trail) {
      const unsigned code = lead * 256 + trail;
      const auto character = decode(code);
      if (!character) continue;
      const auto found = codesInTableRows.find(*character);
      if (found == codesInTableRows.end()) continue;
      std::vector<unsigned> others;
      for (unsigned other : found->second) {
        if (other != code) others.push_back(other);
      }
      if (others.empty()) continue;
      unsigned twin = others.front();
      const auto encoded = encoder.Convert(Utf32Of(*character));
      if (encoded && encoded->size() == 2) {
        const unsigned encodedCode = ByteAt(*encoded, 0) * 256u + ByteAt(*encoded, 1);
        if (std::find(others.begin(), others.end(), encodedCode) != others.end()) {
          twin = encodedCode;
        } else if (others.size() > 1) {
          Fail("a duplicate pair with more than one twin");
        }
      }
      twins.emplace_back(code, twin);
    }
  }
  for (const auto& [code, twin] : twins) {
    if (!inTableRows(twin >> 8)) Fail("a twin outside the table's rows");
    for (const auto& other : twins) {
      if (other.first == twin) Fail("a twin that is itself a duplicate");
    }
  }

  std::ostringstream out;
  out << "#pragma once\n"
      << "// Generated by tools/generate_unicode_tables.cpp from the iconv of glibc "
      << gnu_get_libc_version() << "; do not edit by hand.\n"
      << "// Rerun after changing the generator:\n"
      << "//   cmake -S . -B build -G Ninja && cmake --build build --target unicode_tables\n"
      << "// The pairs Windows writes in the IBM extension rows (0xFA-0xFC) and the NEC row 13\n"
      << "// symbols that JIS X 0208 also has, each with its twin in the rows of the Shift-JIS\n"
      << "// table's sources: the pair there that CP932 decodes to the same character. In the\n"
      << "// order of the pairs.\n"
      << "#include <array>\n#include <cstdint>\n\n"
      << "namespace tavelnor {\n\n"
      << "struct Cp932Twin {\n  std::uint16_t pair;\n  std::uint16_t twin;\n};\n\n"
      << "inline constexpr std::array<Cp932Twin, " << twins.size() << "> Cp932Twins = {{\n";
  for (std::size_t i = 0; i < twins.size(); ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "{0x%04X, 0x%04X},", twins[i].first, twins[i].second);
    out << (i % 4 == 0 ? "    " : " ") << text;
    if (i % 4 == 3 || i + 1 == twins.size()) out << "\n";
  }
  out << "}};\n\n}  // namespace tavelnor\n";
  WriteFile(directory + "/cp932_twins.h", out.str());
  std::cerr << "CP932: " << twins.size() << " duplicate pairs with a twin\n";
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_unicode_tables OUTPUT_DIRECTORY\n";
    return 2;
  }
  tavelnor::GenerateKsX1001(argv[1]);
  tavelnor::GenerateCp949Extension(argv[1]);
  tavelnor::GenerateCp932(argv[1]);
  tavelnor::GenerateCp932Twins(argv[1]);
  return 0;
}
