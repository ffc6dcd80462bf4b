#include "cli/mail_road.h"

#include <glib.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "cli/filter_reports.h"
#include "cli/gmime_support.h"
#include "cli/run_filter.h"
#include "core/document_code.h"
#include "core/incoming_road.h"
#include "core/iso_designator.h"
#include "core/ks_pair.h"
#include "core/unicode_text.h"

namespace tavelnor {
namespace {

// How the bytes of a label are read.
enum class CharsetReading { ByTheRoad, AsUtf8, ByTheLabel };

// Labels the road reads itself, in lower case: the KS Code family (cp949 and UHC for their KS
// subset), ISO-2022-KR, ASCII.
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

// The bytes as the road should see them; a label that cannot be read leaves them as they are.
UnicodeBytes RoadBytesOf(TextView bytes, std::string_view charset) {
  switch (ReadingOf(charset)) {
    case CharsetReading::ByTheRoad:
      break;
    case CharsetReading::AsUtf8:
      if (std::optional<UnicodeBytes> text = ConvertFromUtf8(bytes)) return std::move(*text);
      break;
    case CharsetReading::ByTheLabel: {
      if (IsPlainlyKorean(bytes)) break;
      StartGMime();
      const std::string label(charset);
      gsize length = 0;
      const GMemoryPtr<gchar> utf8(
          g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8",
                    g_mime_charset_iconv_name(label.c_str()), nullptr, &length, nullptr));
      if (!utf8) break;
      if (std::optional<UnicodeBytes> text = ConvertFromUtf8(TextView(utf8.get(), length))) {
        return std::move(*text);
      }
      break;
    }
  }
  return UnicodeBytes{.bytes = Text(bytes), .unfitCharacters = 0};
}

// Every LF without a CR before it gets one.
Text WithCrLfLineBreaks(Text text) {
  std::size_t lineFeed = text.find('\n');
  while (lineFeed != Text::npos && lineFeed > 0 && text[lineFeed - 1] == '\r') {
    lineFeed = text.find('\n', lineFeed + 1);
  }
  if (lineFeed == Text::npos) return text;
  Text result;
  result.reserve(text.size() + text.size() / 16);
  std::size_t copied = 0;
  for (; lineFeed != Text::npos; lineFeed = text.find('\n', lineFeed + 1)) {
    result.append(text, copied, lineFeed - copied);
    if (lineFeed == 0 || text[lineFeed - 1] != '\r') result.push_back('\r');
    copied = lineFeed;
  }
  result.append(text, copied);
  return result;
}

}  // namespace

Text MailTextConverter::ToKs(TextView bytes, std::string_view charset, SpecialConversion mode) {
  UnicodeBytes text = RoadBytesOf(bytes, charset);
  text.bytes = WithCrLfLineBreaks(std::move(text.bytes));
  const IncomingContext context{.conversionMode = mode,
                                .currentCode = DocumentCode::Ks,
                                .convDatPath = road_.convDatPath,
                                .prompts = road_.prompts};
  IncomingConversion conversion = ConvertIncoming(std::move(text.bytes), context);
  if (conversion.refusal != IncomingRefusal::None) {
    throw MessageFailure(std::string(RefusalMessage(conversion.refusal)));
  }
  unfitCharacters_ += text.unfitCharacters + conversion.unfitCharacters;
  return std::move(conversion.text);
}

}  // namespace tavelnor
