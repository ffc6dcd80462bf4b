// Writes "conv.dat", the Shift-JIS to Shift-KS table, from the system's iconv converters and
// Unicode's variant data (Unihan_Variants.txt of Debian's unicode-data, uncompressed):
//   generate_conv_dat UNIHAN_VARIANTS OUTPUT
// Sources: every double-byte code that CP932 decodes with a first byte 0x81-0x9F or 0xE0-0xEF,
// in code order (7336 codes), then the half-width katakana 0xA1-0xDD. Target: the Shift-KS form
// of the KS X 1001 character with the same Unicode value (EUC-KR), or with the value of its
// canonical form (a CJK compatibility ideograph of CP932 such as U+FA10 is the unified
// ideograph U+585A, which KS has), half-width katakana through their full-width forms; a chosen
// near equivalent for a few symbols KS lacks; for a kanji KS lacks, such as a Japanese new
// form, the one form KS holds among its traditional, semantic and Z variants, where the data
// names exactly one, or else exactly one that a source names the same character in another
// shape (a Z variant); never for the few kanji whose variant is not what Japanese writes with
// them; else empty, so that the converter shows "<NA>".
//
// Where OUTPUT exists, the new table must keep its pairs in their order and every target it
// has: only empty targets may be filled, and those filled are listed on standard output.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include "core/gateway/comma_separated_fields.h"
#include "core/gateway/conv_table.h"
#include "core/text/ks_pair.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"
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

// A variant Unihan names for a character, and whether it is the same character in another
// shape: a kZVariant, or a semantic variant that a source marks Z.
struct Variant {
  char32_t character;
  bool isShape;
  auto operator<=>(const Variant&) const = default;
};

// The variants of each character, of the fields that lead from a new or other form to the one
// a traditional text writes.
using Variants = std::map<char32_t, std::set<Variant>>;

// Kanji whose variant in those fields is another word in Japanese (咲 "bloom" is no 笑
// "laugh"), or, for radicals, no character of a text: they keep no target.
const std::set<char32_t> NotTheirVariants = {
    U'咲', U'叶', U'砌', U'糶', U'蕈', U'姥', U'听', U'冂', U'厶', U'儿', U'广', U'冫',
    U'几', U'勹', U'厂', U'巛', U'气', U'仆', U'坏', U'辟', U'吶', U'洒',
};

// Whether a value's sources ("<kMorohashi:Z,kFenn") mark it a Z variant.
bool NamesZ(const std::string& sources) {
  std::istringstream list(sources.substr(1));
  for (std::string source; std::getline(list, source, ',');) {
    const std::size_t kind = source.find(':');
    if (kind != std::string::npos && source.find('Z', kind) != std::string::npos) return true;
  }
  return false;
}

Variants ReadVariants(const std::string& path) {
  std::ifstream file(path);
  if (!file) Fail("cannot read " + path);
  const std::set<std::string> fields = {"kTraditionalVariant", "kSemanticVariant", "kZVariant"};
  const auto codePoint = [](const std::string& value) -> char32_t {
    if (value.rfind("U+", 0) != 0) Fail("not a code point: " + value);
    return static_cast<char32_t>(std::stoul(value.substr(2), nullptr, 16));
  };
  Variants variants;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream columns(line);
    std::string character, field, values;
    if (!std::getline(columns, character, '\t') || !std::getline(columns, field, '\t') ||
        !std::getline(columns, values)) {
      Fail("a line of " + path + " without its three columns");
    }
    if (!fields.contains(field)) continue;
    std::istringstream valueWords(values);
    for (std::string value; valueWords >> value;) {
      // A value may name its sources after '<', each with its kind after ':'.
      const std::size_t sources = value.find('<');
      variants[codePoint(character)].insert(
          Variant{.character = codePoint(value.substr(0, sources)),
                  .isShape = field == "kZVariant" ||
                             (sources != std::string::npos && NamesZ(value.substr(sources)))});
    }
  }
  if (variants.empty()) Fail(path + " names no variants");
  return variants;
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

  // The Shift-KS target of the one form among the variants of `character` that KS holds (by
  // its value or its canonical form); empty where there is none or more than one.
  std::string ShiftKsOfVariant(char32_t character, const Variants& variants) {
    const auto found = variants.find(character);
    if (found == variants.end() || NotTheirVariants.contains(character)) return "";
    std::set<std::string> targets;
    std::set<std::string> shapeTargets;
    for (const Variant& variant : found->second) {
      if (variant.character == character) continue;
      std::string target = ShiftKsOfExactly(variant.character);
      if (target.empty()) {
        if (const auto canonical = CanonicalCharacterOf(variant.character)) {
          target = ShiftKsOfExactly(*canonical);
        }
      }
      if (target.empty()) continue;
      targets.insert(target);
      if (variant.isShape) shapeTargets.insert(target);
    }
    if (targets.size() == 1) return *targets.begin();
    return shapeTargets.size() == 1 ? *shapeTargets.begin() : "";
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

std::vector<Pair> BuildPairs(const Variants& variants) {
  Mapper mapper;
  std::vector<Pair> pairs;
  for (unsigned lead = 0x81; lead <= 0xEF; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string source{static_cast<char>(lead), static_cast<char>(trail)};
      if (const auto character = mapper.DecodeCp932(source)) {
        std::string target = mapper.ShiftKsOf(*character);
        if (target.empty()) target = mapper.ShiftKsOfVariant(*character, variants);
        pairs.push_back({source, target});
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

// The pairs of the table at `path`, none when there is no such file.
std::optional<std::vector<Pair>> ReadTable(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<std::string> fields;
  if (!ReadCommaSeparatedFields(content, ConvFields,
                                [&](TextView field) { fields.emplace_back(field); })) {
    Fail(path + " is no whole table");
  }
  std::vector<Pair> pairs;
  for (std::size_t pair = 0; pair < ConvPairs; ++pair) {
    pairs.push_back({fields[2 * pair], fields[2 * pair + 1]});
  }
  return pairs;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  for (const char byte : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned char>(byte));
    hex += text;
  }
  return hex;
}

// The new table keeps the old one's sources in their order and every target it has; the
// targets it fills are listed, source and target as Unicode text (CP932 and EUC-KR) and bytes.
void CheckAgainst(const std::vector<Pair>& old, const std::vector<Pair>& pairs) {
  IconvConverter fromCp932("UTF-8", "CP932");
  IconvConverter fromEucKr("UTF-8", "EUC-KR");
  std::size_t filled = 0;
  for (std::size_t pair = 0; pair < ConvPairs; ++pair) {
    if (pairs[pair].source != old[pair].source) {
      Fail("pair " + std::to_string(pair) + " has another source than the table it replaces");
    }
    if (pairs[pair].target == old[pair].target) continue;
    if (!old[pair].target.empty()) {
      Fail("pair " + std::to_string(pair) + " has another target than the table it replaces");
    }
    const std::string target = ConvertShiftKsToKs(pairs[pair].target);
    std::cout << fromCp932.Convert(pairs[pair].source).value_or("?") << " -> "
              << fromEucKr.Convert(target).value_or("?") << "  (" << Hex(pairs[pair].source)
              << " -> " << Hex(pairs[pair].target) << ")\n";
    ++filled;
  }
  std::cout << filled << " empty targets filled\n";
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_conv_dat UNIHAN_VARIANTS OUTPUT\n";
    return 2;
  }
  const auto pairs = tavelnor::BuildPairs(tavelnor::ReadVariants(argv[1]));
  if (const auto old = tavelnor::ReadTable(argv[2])) tavelnor::CheckAgainst(*old, pairs);
  std::ofstream out(argv[2], std::ios::binary);
  for (const auto& pair : pairs) {
    out << tavelnor::Field(pair.source) << ',' << tavelnor::Field(pair.target) << "\r\n";
  }
  out.close();
  if (!out) tavelnor::Fail(std::string("cannot write ") + argv[2]);
  std::size_t empty = 0;
  for (const auto& pair : pairs) empty += pair.target.empty();
  std::cout << pairs.size() << " pairs, " << empty << " without a target\n";
  return 0;
}
