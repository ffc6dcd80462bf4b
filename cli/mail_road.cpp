#include "cli/mail_road.h"

#include <glib.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <variant>

#include "cli/filter_language.h"
#include "cli/filter_reports.h"
#include "cli/gmime_support.h"
#include "core/text/crlf_line_breaks.h"
#include "core/incoming_road.h"
#include "core/korean/iso_designator.h"
#include "core/text/ks_pair.h"
#include "core/unicode/utf8.h"

namespace tavelnor {
namespace {

// How the bytes of a label are read.
enum class CharsetReading { ByTheRoad, AsUtf8, ByTheLabel };

// Labels the road reads itself, in lower case: the KS Code family (cp949 and UHC too, which
// the road reads as CP949 for UTF-8 output), ISO-2022-KR, ASCII.
constexpr std::array<std::string_view, 25> kRoadCharsets = {
    "euc-kr",          "euc_kr",          "euckr",       "x-euc-kr",      "cseuckr",
    "ks_c_5601-1987",  "ks_c_5601-1989",  "ks_c_5601",   "ks_c_5601_1987", "ks-c-5601",
    "ks-c-5601-1987",  "ksc5601",         "ksc_5601",    "ksc-5601",      "csksc56011987",
    "iso-ir-149",      "korean",          "cp949",       "windows-949",   "x-windows-949",
    "uhc",             "iso-2022-kr",     "csiso2022kr", "us-ascii",      "ascii",
};

CharsetReading ReadingOf(std::string_view charset) {
  const std::string label = AsciiLowercase(charset);
  if (label.empty() ||
      std::find(kRoadCharsets.begin(), kRoadCharsets.end(), label) != kRoadCharsets.end()) {
    return CharsetReading::ByTheRoad;
  }
  if (label == "utf-8" || label == "utf8") return CharsetReading::AsUtf8;
  return CharsetReading::ByTheLabel;
}

// Plainly KS Code: every byte of 0x80 or more in a pair of KS bytes, at least one of them a
// Hangul syllable (first byte 0xB0-0xC8); or the ISO-2022-KR designator.
bool IsPlainlyKorean(TextView bytes) {
  if (bytes.find(IsoDesignator) != TextView::npos) return true;
  bool hangul = false;
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    const unsigned char first = ByteAt(bytes, index);
    if (first < 0x80) continue;
    if (!IsKsPairAt(bytes, index)) return false;
    hangul = hangul || (first >= 0xB0 && first <= 0xC8);
    ++index;
  }
  return hangul;
}

// The bytes as UTF-8 by a label of another code; none when the label cannot be read.
std::optional<Text> Utf8ByTheLabel(TextView bytes, std::string_view charset) {
  StartGMime();
  const std::string label(charset);
  gsize length = 0;
  const GMemoryPtr<gchar> utf8(g_convert(bytes.data(), static_cast<gssize>(bytes.size()),
                                         "UTF-8", g_mime_charset_iconv_name(label.c_str()),
                                         nullptr, &length, nullptr));
  if (!utf8) return std::nullopt;
  return Text(utf8.get(), length);
}

// What the bytes of a label are for the road.
struct LabelledText {
  Text text;
  bool isUnicodeText = false;  // UTF-8 of Unicode text, else bytes for the road's detection
  bool labelRead = true;       // false: a label of another code that could not be read
};

LabelledText ReadByTheLabel(Text bytes, std::string_view charset) {
  switch (ReadingOf(charset)) {
    case CharsetReading::ByTheRoad:
      break;
    case CharsetReading::AsUtf8:
      if (IsValidUtf8(bytes)) return {.text = std::move(bytes), .isUnicodeText = true};
      break;
    case CharsetReading::ByTheLabel:
      if (IsPlainlyKorean(bytes)) break;
      if (std::optional<Text> utf8 = Utf8ByTheLabel(bytes, charset)) {
        return {.text = std::move(*utf8), .isUnicodeText = true};
      }
      return {.text = std::move(bytes), .labelRead = false};
  }
  return {.text = std::move(bytes)};
}

// A control character other than TAB, in the text's code: a byte below 0x20, DEL, and in
// UTF-8 the C1 controls U+0080-U+009F (C2 80-C2 9F).
std::size_t ControlLengthAt(TextView text, std::size_t index, bool utf8) {
  const unsigned char byte = ByteAt(text, index);
  if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return 1;
  if (utf8 && byte == 0xC2 && index + 1 < text.size() && ByteAt(text, index + 1) >= 0x80 &&
      ByteAt(text, index + 1) <= 0x9F) {
    return 2;
  }
  return 0;
}

void ReplaceControlCharacters(Text& text, std::size_t from, bool utf8) {
  const TextView replacement = utf8 ? TextView("\xEF\xBF\xBD") : TextView("?");
  Text replaced;
  std::size_t copied = from;
  bool any = false;
  for (std::size_t index = from; index < text.size();) {
    const std::size_t length = ControlLengthAt(text, index, utf8);
    if (length == 0) {
      ++index;
      continue;
    }
    if (!any) replaced.assign(text, 0, from);
    any = true;
    replaced.append(text, copied, index - copied).append(replacement);
    index += length;
    copied = index;
  }
  if (!any) return;
  replaced.append(text, copied);
  text = std::move(replaced);
}

// Appends `text` to `out`; a text that is all of `out` (a body made apart) is taken, not copied.
void AppendOrTake(Text& out, Text&& text) {
  if (out.empty()) {
    out = std::move(text);
  } else {
    out.append(text);
  }
}

}  // namespace

void MailTextConverter::Append(Text& out, TextView bytes, std::string_view charset,
                               SpecialConversion mode) {
  AppendBody(out, Text(bytes), charset, mode);
}

void MailTextConverter::AppendBody(Text& out, Text bytes, std::string_view charset,
                                   SpecialConversion mode) {
  LabelledText labelled = ReadByTheLabel(std::move(bytes), charset);
  AppendConverted(out, std::move(labelled.text), labelled.isUnicodeText, mode);
}

bool MailTextConverter::AppendWords(Text& out, TextView bytes, std::string_view charset) {
  LabelledText labelled = ReadByTheLabel(Text(bytes), charset);
  if (!labelled.labelRead) return false;
  const std::size_t start = out.size();
  AppendConverted(out, std::move(labelled.text), labelled.isUnicodeText,
                  SpecialConversion::None);
  ReplaceControlCharacters(out, start, road_.utf8Output);
  return true;
}

Text MailTextConverter::UnicodeText(TextView bytes, std::string_view charset) {
  LabelledText labelled = ReadByTheLabel(Text(bytes), charset);
  if (labelled.isUnicodeText) return std::move(labelled.text);
  IncomingConversion conversion = ThroughTheRoad(std::move(labelled.text), false,
                                                 SpecialConversion::None,
                                                 UnicodeTarget::KeptAsUtf8);
  const Text& text = std::get<Text>(conversion.text);
  if (conversion.form == IncomingResultForm::KeptAsUtf8) return Text(WithoutByteOrderMark(text));
  Text utf8;
  ConvertKsToUtf8(text, [&utf8](TextView piece) { utf8.append(piece); });
  return utf8;
}

void MailTextConverter::AppendUnicodeText(Text& out, Text utf8) {
  AppendConverted(out, std::move(utf8), true, SpecialConversion::None);
}

void MailTextConverter::NoteWordKept(std::string_view word) {
  notes_.push_back(FilterText(FilterMessage::WordKeptAsItCame, {word}));
}

IncomingConversion MailTextConverter::ThroughTheRoad(Text text, bool isUnicodeText,
                                                     SpecialConversion mode,
                                                     UnicodeTarget target) const {
  const IncomingContext context{
      .conversionMode = mode,
      .currentCode = DocumentCode::Ks,
      .convDatPath = road_.convDatPath,
      .prompts = road_.prompts,
      .form = isUnicodeText ? IncomingForm::UnicodeText : IncomingForm::Bytes,
      .unicodeTarget = target};
  IncomingConversion conversion = TakeIncomingRoad(WithCrLfLineBreaks(std::move(text)), context);
  if (conversion.refusal != IncomingRefusal::None) {
    throw MessageFailure(RefusalMessage(conversion.refusal));
  }
  return conversion;
}

void MailTextConverter::AppendConverted(Text& out, Text text, bool isUnicodeText,
                                        SpecialConversion mode) {
  IncomingConversion conversion =
      ThroughTheRoad(std::move(text), isUnicodeText, mode,
                     road_.utf8Output ? UnicodeTarget::KeptAsUtf8 : UnicodeTarget::DocumentCode);
  unfitCharacters_ += conversion.unfitCharacters;
  Text& converted = std::get<Text>(conversion.text);
  if (conversion.form == IncomingResultForm::KeptAsUtf8) {
    converted.erase(0, converted.size() - WithoutByteOrderMark(converted).size());
    AppendOrTake(out, std::move(converted));
    return;
  }
  if (!road_.utf8Output) {
    AppendOrTake(out, std::move(converted));
    return;
  }
  const std::size_t start = out.size();
  // Room for the UTF-8 of the KS text, which is at most half as long again but for stray
  // bytes, so that a large body is not copied as the text grows.
  out.reserve(start + converted.size() + converted.size() / 2);
  const Utf8Counts counts =
      ConvertKsToUtf8(converted, [&out](TextView piece) { out.append(piece); });
  if (counts.unmappedCount == 0) return;
  if (unmapped_.unmappedCount == 0) {
    // Where the first unit went in the UTF-8: after what the KS text before it became.
    Text before;
    ConvertKsToUtf8(TextView(converted).substr(0, counts.firstUnmappedOffset),
                    [&before](TextView piece) { before.append(piece); });
    unmapped_.firstUnmappedOffset = start + before.size();
  }
  unmapped_.unmappedCount += counts.unmappedCount;
}

}  // namespace tavelnor
