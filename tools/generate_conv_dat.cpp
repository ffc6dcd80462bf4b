// Writes "conv.dat", the Shift-JIS to Shift-KS table, from the system's iconv converters:
//   generate_conv_dat OUTPUT
// Sources: every double-byte code that CP932 decodes with a first byte 0x81-0x9F or 0xE0-0xEF,
// in code order (7336 codes), then the half-width katakana 0xA1-0xDD. Target: the Shift-KS form
// of the KS X 1001 character with the same Unicode value (EUC-KR), or with the value of its
// canonical form (a CJK compatibility ideograph of CP932 such as U+FA10 is the unified
// ideograph U+585A, which KS has), half-width katakana through their full-width forms; a chosen
// near equivalent for a few symbols KS lacks; else empty, so that the converter shows "<NA>".
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include "core/conv_table.h"
#include "core/ks_pair.h"
#include "core/ks_to_shift_ks.h"
#include "tools/iconv_converter.h"

namespace tavelnor {
namespace {

// Symbols KS X 1001 lacks, each given the KS character that stands for it honestly. Anything
// not listed that KS lacks (kana iteration marks, 々 〆 〒, squared and circled words, circled
// numbers from 16, many kanji) has no honest equivalent and stays empty.
const std::map<char32_t, char32_t> NearEquivalents = {
    {U'・', U'·'},   // katakana middle dot: the middle dot
    {U'゛', U'″'},   // voicing mark: double prime, as for a standalone half-width voicing mark
    {U'゜', U'°'},   // semi-voicing mark: degree sign, likewise
    {U'ー', U'―'},   // prolonged sound mark: horizontal bar
    {U'‐', U'\u00AD'},  // hyphen: KS's hyphen, which Unicode tables name the soft hyphen
    {U'〇', U'○'},   // ideographic zero: white circle
    {U'◯', U'○'},   // large circle: white circle
    {U'≦', U'≤'},   // less-than over equal: less-than or equal
    {U'≧', U'≥'},   // greater-than over equal: greater-than or equal
    {U'〝', U'“'},   // reversed double prime quotation mark: left double quotation mark
    {U'〟', U'”'},   // low double prime quotation mark: right double quotation mark
    {U'㍑', U'ℓ'},   // squared "litre": script small l, the litre sign
};

// The full-width forms of the half-width katakana and punctuation 0xA1-0xDD, in byte order.
constexpr std::u32string_view FullWidthForms =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    U"マミムメモヤユヨラリルレロワン";
constexpr unsigned char FirstHalfWidth = 0xA1;
constexpr unsigned char LastHalfWidth = 0xDD;

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "generate_conv_dat: " << why << '\n';
  std::exit(1);
}

class Mapper {
 public:
  // The one Unicode character that CP932 decodes `bytes` to, if it does.
  std::optional<char32_t> DecodeCp932(const std::string& bytes) {
    const auto utf32 = fromCp932_.Convert(bytes);
    if (!utf32) return std::nullopt;
    const std::u32string characters = CodePointsOf(*utf32);
    if (characters.size() != 1) return std::nullopt;
    return characters[0];
  }

  // The Shift-KS target for a Unicode character, or empty when KS has none.
  std::string ShiftKsOf(char32_t character) {
    if (const auto near = NearEquivalents.find(character); near != NearEquivalents.end()) {
      character = near->second;
    }
    std::string target = ShiftKsOfExactly(character);
    if (target.empty()) {
      if (const auto canonical = CanonicalCharacterOf(character)) {
        target = ShiftKsOfExactly(*canonical);
      }
    }
    return target;
  }

 private:
  std::string ShiftKsOfExactly(char32_t character) {
    const auto ks = toEucKr_.Convert(Utf32Of(character));
    if (!ks || ks->size() != 2 || !IsKsPairAt(*ks, 0)) return "";
    return ConvertKsToShiftKs(*ks);
  }

  // The one character a character's canonical decomposition gives, if it has such a singleton
  // decomposition (as every CJK compatibility ideograph has).
  static std::optional<char32_t> CanonicalCharacterOf(char32_t character) {
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) Fail("no NFC normaliser");
    UChar decomposition[8];
    const int32_t length = unorm2_getDecomposition(nfc, static_cast<UChar32>(character),
                                                   decomposition, 8, &status);
    if (U_FAILURE(status) || length <= 0) return std::nullopt;
    int32_t index = 0;
    UChar32 first = 0;
    U16_NEXT(decomposition, index, length, first);
    if (index != length) return std::nullopt;
    return static_cast<char32_t>(first);
  }

  IconvConverter fromCp932_{"UTF-32LE", "CP932"};
  IconvConverter toEucKr_{"EUC-KR", "UTF-32LE"};
};

std::string Field(const std::string& text) {
  if (text.find('"') != std::string::npos) Fail("a field cannot hold a double quote");
  const bool plain = text.find_first_of(", \r\n") == std::string::npos;
  return plain ? text : '"' + text + '"';
}

struct Pair {
  std::string source;
  std::string target;
};

std::vector<Pair> BuildPairs() {
  Mapper mapper;
  std::vector<Pair> pairs;
  for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string source{static_cast<char>(lead), static_cast<char>(trail)};
      if (const auto character = mapper.DecodeCp932(source)) {
        pairs.push_back({source, mapper.ShiftKsOf(*character)});
      }
    }
  }
  if (pairs.size() != ConvDoubleBytePairs) {
    Fail("CP932 gives " + std::to_string(pairs.size()) + " double-byte codes, not " +
         std::to_string(ConvDoubleBytePairs));
  }
  if (FullWidthForms.size() != LastHalfWidth - FirstHalfWidth + 1u) Fail("half-width forms");
  for (unsigned byte = FirstHalfWidth; byte <= LastHalfWidth; ++byte) {
    const std::string source(1, static_cast<char>(byte));
    if (!mapper.DecodeCp932(source)) Fail("CP932 does not decode a half-width katakana");
    pairs.push_back({source, mapper.ShiftKsOf(FullWidthForms[byte - FirstHalfWidth])});
  }
  return pairs;
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_conv_dat OUTPUT\n";
    return 2;
  }
  const auto pairs = tavelnor::BuildPairs();
  std::ofstream out(argv[1], std::ios::binary);
  for (const auto& pair : pairs) {
    out << tavelnor::Field(pair.source) << ',' << tavelnor::Field(pair.target) << "\r\n";
  }
  out.close();
  if (!out) tavelnor::Fail(std::string("cannot write ") + argv[1]);
  std::size_t empty = 0;
  for (const auto& pair : pairs) empty += pair.target.empty();
  std::cout << pairs.size() << " pairs, " << empty << " without a target\n";
  return 0;
}
