// The whole road of an incoming text, at the size of a paste (32000 bytes) and of a large
// mail archive given to the filter (64 MB), for the main modes and document codes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "core/korean/document_code.h"
#include "core/gateway/eudora.h"
#include "core/incoming_road.h"
#include "core/korean/ks_to_iso.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/unicode/ks_to_utf8.h"
#include "tests/support/prompts/recording_conversion_prompts.h"

namespace tavelnor {
namespace {

constexpr std::size_t kPasteSize = 32000;
constexpr std::size_t kArchiveSize = std::size_t{64} << 20;

// Korean mail as it arrives in KS Code: words of Hangul syllables, some ASCII words and
// numbers, punctuation, lines of about 60 bytes ending in CR LF.
Text MakeKsMail(std::size_t size) {
  // The fixed seed gives the same mail on each call, so for one size the KS, Shift-KS, ISO, UTF-8
  // and other Korean inputs all hold the same words.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> syllableFirst(0xB0, 0xC8);
  std::uniform_int_distribution<int> syllableSecond(0xA1, 0xFE);
  std::uniform_int_distribution<int> wordLength(1, 4);
  std::uniform_int_distribution<int> percent(0, 99);
  constexpr std::string_view kAsciiWords[] = {"OK", "e-mail", "2024", "Seoul", "10:30", "PDF"};
  Text mail;
  // One turn adds at most 11 bytes (four syllables, a punctuation mark and CR LF), so the spare 64
  // cover the overshoot without another allocation.
  mail.reserve(size + 64);
  std::size_t lineStart = 0;
  while (mail.size() < size) {
    if (percent(random) < 10) {
      mail += kAsciiWords[percent(random) % std::size(kAsciiWords)];
    } else {
      for (int syllable = wordLength(random); syllable > 0; --syllable) {
        mail.push_back(static_cast<char>(syllableFirst(random)));
        mail.push_back(static_cast<char>(syllableSecond(random)));
      }
    }
    if (percent(random) < 8) mail += percent(random) < 50 ? "." : ",";
    // Tested after a whole word, so no word is broken across lines: a line holds 60 to 69 bytes
    // before its CR LF, which takes the place of the space.
    if (mail.size() - lineStart >= 60) {
      mail += CrLf;
      lineStart = mail.size();
    } else {
      mail.push_back(' ');
    }
  }
  // The loop ended at or beyond `size`, so this only cuts. The trimming after it drops the whole
  // run of high bytes at the end, not just a lone lead byte: a cut that leaves five bytes of a
  // word loses all five. The mail can therefore be a little shorter than `size`.
  mail.resize(size);
  // A cut pair at the end would not be well-formed KS Code.
  while (!mail.empty() && static_cast<unsigned char>(mail.back()) >= 0x80) mail.pop_back();
  return mail;
}

// Writes bytes from 0x80 up, and the equals sign itself, as "=" and two hex digits, so 0xB0
// becomes "=B0". Line ends pass through as they are and no soft breaks are added. Three times the
// input is the worst case, which the reserve covers.
Text EncodeQuotedPrintable(TextView ks) {
  constexpr char kHex[] = "0123456789ABCDEF";
  Text encoded;
  encoded.reserve(ks.size() * 3);
  for (const char c : ks) {
    // Where char is signed, a high byte would be negative, and shifting it would give an index
    // outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || c == '=') {
      encoded.push_back('=');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    } else {
      encoded.push_back(c);
    }
  }
  return encoded;
}

// Makes what a seven-bit mail path leaves of KS Code: 0xB0 0xA1 becomes 0x30 0x21, which reads as
// "0!". The length stays the same, and ASCII and line ends do not change.
Text StripEighthBits(Text ks) {
  for (char& c : ks) c = static_cast<char>(c & 0x7F);
  return ks;
}

// The Macintosh bytes that a mail program would have written for the KS bytes.
Text EncodeEudora(Text ks) {
  // The table turned round: entry `index` of EudoraTable gives the KS byte for Macintosh byte 0x80
  // + index, and here the KS byte finds the Macintosh one. If two entries give the same KS byte,
  // the later wins; a byte that no entry gives stays 0.
  unsigned char macintoshOf[256] = {};
  for (std::size_t index = 0; index < EudoraTable.size(); ++index) {
    if (EudoraTable[index]) {
      macintoshOf[*EudoraTable[index]] = static_cast<unsigned char>(0x80 + index);
    }
  }
  for (char& c : ks) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) c = static_cast<char>(macintoshOf[byte]);
  }
  return ks;
}

// Japanese mail in Shift-JIS: hiragana, katakana, kanji of the first level, and half-width
// katakana with voicing marks, among ASCII and CR LF.
Text MakeShiftJisMail(std::size_t size) {
  std::mt19937 random(20240602);
  std::uniform_int_distribution<int> hiragana(0x9F, 0xF1);
  std::uniform_int_distribution<int> katakana(0x40, 0x7E);
  std::uniform_int_distribution<int> kanjiLead(0x88, 0x98);
  std::uniform_int_distribution<int> kanjiTrail(0x9F, 0xFC);
  // These are the half-width katakana from ka to to, each of which can take the voicing mark 0xDE
  // that may follow it below.
  std::uniform_int_distribution<int> halfWidth(0xB6, 0xC4);
  std::uniform_int_distribution<int> percent(0, 99);
  Text mail;
  mail.reserve(size + 64);
  std::size_t lineStart = 0;
  while (mail.size() < size) {
    const int kind = percent(random);
    // The bounds are cumulative: 40 in 100 turns give hiragana, 20 katakana, 20 kanji, 8
    // half-width katakana and the last 12 ASCII.
    if (kind < 40) {
      mail.push_back('\x82');
      mail.push_back(static_cast<char>(hiragana(random)));
    } else if (kind < 60) {
      mail.push_back('\x83');
      mail.push_back(static_cast<char>(katakana(random)));
    } else if (kind < 80) {
      mail.push_back(static_cast<char>(kanjiLead(random)));
      mail.push_back(static_cast<char>(kanjiTrail(random)));
    } else if (kind < 88) {
      mail.push_back(static_cast<char>(halfWidth(random)));
      if (percent(random) < 50) mail.push_back('\xDE');
    } else {
      mail += "abc ";
    }
    if (mail.size() - lineStart >= 60) {
      mail += CrLf;
      lineStart = mail.size();
    }
  }
  // Trimming the high bytes that follow this cut also removes a lead byte left alone. It stops at
  // a complete katakana pair, whose second byte lies in 0x40 to 0x7E, so that pair is not split.
  mail.resize(size);
  while (!mail.empty() && static_cast<unsigned char>(mail.back()) >= 0x80) mail.pop_back();
  return mail;
}

// The KS mail as UTF-8, as programs here write it.
Text Utf8Of(TextView ks) {
  // The converter hands over its result in pieces, joined here in order. A Hangul syllable grows
  // from two bytes to three, so the text is longer than the mail it came from.
  Text utf8;
  ConvertKsToUtf8(ks, [&](TextView piece) { utf8.append(piece); });
  return utf8;
}

enum class Input { Ks, ShiftKs, Iso, QuotedPrintable, SevenBit, Eudora, ShiftJis, Utf8 };

// Makes each input on first use and keeps it until the program ends, so roads with the same form
// and size share one text, and references to it stay valid as the map grows. `size` is that of the
// mail before it is encoded; the quoted-printable text, for one, comes out longer. The map has no
// lock, so calls must come from one thread.
const Text& InputOf(Input input, std::size_t size) {
  static std::map<std::pair<Input, std::size_t>, Text> made;
  const auto key = std::make_pair(input, size);
  if (const auto found = made.find(key); found != made.end()) return found->second;
  Text text;
  switch (input) {
    case Input::Ks: text = MakeKsMail(size); break;
    case Input::ShiftKs: text = ConvertKsToShiftKs(MakeKsMail(size)); break;
    case Input::Iso: text = ConvertKsToIso(MakeKsMail(size)); break;
    case Input::QuotedPrintable: text = EncodeQuotedPrintable(MakeKsMail(size)); break;
    case Input::SevenBit: text = StripEighthBits(MakeKsMail(size)); break;
    case Input::Eudora: text = EncodeEudora(MakeKsMail(size)); break;
    case Input::ShiftJis: text = MakeShiftJisMail(size); break;
    case Input::Utf8: text = Utf8Of(MakeKsMail(size)); break;
  }
  return made.emplace(key, std::move(text)).first->second;
}

// The road on a text it owns, as the editor gives it, or on bytes it only borrows, as the
// filter gives its mapped input.
enum class Ownership { Owned, Borrowed };

// Times one road in one size. The input is fetched and the context filled before the loop; the
// same context and prompts serve all passes.
void RunRoad(benchmark::State& state, Input input, SpecialConversion mode, DocumentCode code,
             std::size_t size, Ownership ownership) {
  const Text& text = InputOf(input, size);
  RecordingConversionPrompts prompts;
  IncomingContext context;
  context.conversionMode = mode;
  context.currentCode = code;
  context.convDatPath = TAVELNOR_BUILT_CONV_DAT;
  context.prompts = &prompts;
  for (auto _ : state) {
    // Both the wrapping of the input and the destruction of the result fall inside the loop, so
    // their cost is part of the time.
    IncomingConversion conversion =
        TakeIncomingRoad(ownership == Ownership::Owned ? IncomingBytes(text)
                                                       : IncomingBytes(TextView(text)),
                         context);
    benchmark::DoNotOptimize(&conversion.text);
  }
  // Counts input bytes by their real number, not by `size`, so roads whose output grows or shrinks
  // can still be compared.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// One row of the benchmark table. `input` says how the text is made and `mode` how the road is
// told to treat it, so the two have to be chosen to match.
struct Road {
  const char* name;
  Input input;
  SpecialConversion mode;
  DocumentCode code;
};

constexpr Road kRoads[] = {
    {"KsToShiftKs", Input::Ks, SpecialConversion::None, DocumentCode::ShiftKs},
    {"KsToKs", Input::Ks, SpecialConversion::None, DocumentCode::Ks},
    {"KsToIso", Input::Ks, SpecialConversion::None, DocumentCode::Iso2022Kr},
    {"ShiftKsToShiftKs", Input::ShiftKs, SpecialConversion::None, DocumentCode::ShiftKs},
    {"ShiftKsToKs", Input::ShiftKs, SpecialConversion::None, DocumentCode::Ks},
    {"ShiftKsToIso", Input::ShiftKs, SpecialConversion::None, DocumentCode::Iso2022Kr},
    {"Utf8ToKs", Input::Utf8, SpecialConversion::None, DocumentCode::Ks},
    {"Utf8ToShiftKs", Input::Utf8, SpecialConversion::None, DocumentCode::ShiftKs},
    {"IsoToShiftKs", Input::Iso, SpecialConversion::None, DocumentCode::ShiftKs},
    {"IsoToKs", Input::Iso, SpecialConversion::None, DocumentCode::Ks},
    {"IsoToIso", Input::Iso, SpecialConversion::None, DocumentCode::Iso2022Kr},
    {"QuotedPrintableToShiftKs", Input::QuotedPrintable, SpecialConversion::QuotedPrintable,
     DocumentCode::ShiftKs},
    {"SevenBitToShiftKs", Input::SevenBit, SpecialConversion::SevenBit, DocumentCode::ShiftKs},
    {"EudoraToShiftKs", Input::Eudora, SpecialConversion::Eudora, DocumentCode::ShiftKs},
    {"NiftyToShiftKs", Input::Ks, SpecialConversion::Nifty, DocumentCode::ShiftKs},
    {"ShiftJisToShiftKs", Input::ShiftJis, SpecialConversion::ShiftJis, DocumentCode::ShiftKs},
};

// The special conversions also on borrowed bytes, which they read into a new text.
[[maybe_unused]] const bool kRegistered = [] {
  // Runs while kRegistered is initialized, so the benchmarks are registered at start-up without a
  // macro for each. The 11 plain roads give two benchmarks each and the 5 special ones four, 42 in
  // all.
  for (const Road& road : kRoads) {
    for (const auto& [sizeName, size] :
         {std::pair{"Paste", kPasteSize}, std::pair{"Archive", kArchiveSize}}) {
      for (const Ownership ownership : {Ownership::Owned, Ownership::Borrowed}) {
        if (ownership == Ownership::Borrowed && road.mode == SpecialConversion::None) continue;
        // Only the borrowed form is marked in the name, as in
        // "Road/EudoraToShiftKs/PasteBorrowed".
        const char* const suffix = ownership == Ownership::Borrowed ? "Borrowed" : "";
        // The lambda is called long after these loops have ended, so it holds its own copies of
        // the row, the size and the ownership.
        benchmark::RegisterBenchmark(
            (std::string("Road/") + road.name + "/" + sizeName + suffix).c_str(),
            [road, size = size, ownership](benchmark::State& state) {
              RunRoad(state, road.input, road.mode, road.code, size, ownership);
            })
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace tavelnor
