#include "cli/run_filter.h"

#include <functional>
#include <optional>
#include <utility>

#include "cli/filter_prompts.h"
#include "cli/input_offset.h"
#include "core/code_change.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_utf8.h"
#include "core/unicode_text.h"
#include "core/utf8.h"

namespace tavelnor {
namespace {

constexpr std::string_view NoKoreanCodeName = "none";

// What --detect prints: UTF-8 when the text entered as Unicode text, else the detected code.
std::string_view DetectedCodeName(const IncomingConversion& conversion) {
  if (conversion.cameAsUtf8) return FilterUtf8Name;
  switch (conversion.kind) {
    case KoreanCode::Ks: return FilterCodeName(DocumentCode::Ks);
    case KoreanCode::ShiftKs: return FilterCodeName(DocumentCode::ShiftKs);
    case KoreanCode::None: return NoKoreanCodeName;
  }
  return NoKoreanCodeName;
}

// --from utf-8: the whole text, without a byte order mark, by the rule of Unicode text; none
// when it is not UTF-8.
std::optional<UnicodeBytes> ConvertFromUtf8(TextView text) {
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return std::nullopt;
  return ConvertUnicodeTextToBytes(*characters);
}

// The text in the code `to` names (KS Code for UTF-8 output), as --from asks.
FilterResult ConvertFrom(TextView input, FilterCode from, DocumentCode to) {
  FilterResult result;
  if (!from.utf8) {
    result.output = ConvertBetweenCodes(input, from.code, to);
    return result;
  }
  std::optional<UnicodeBytes> ks = ConvertFromUtf8(input);
  if (!ks) {
    result.notUtf8 = true;
    return result;
  }
  result.output = ConvertBetweenCodes(ks->bytes, DocumentCode::Ks, to);
  result.unfitCharacters = ks->unfitCharacters;
  return result;
}

template <typename Convert>
std::optional<Text> UnlessItFails(Convert&& convert) {
  try {
    return convert();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts) {
  const DocumentCode code = options.to.code;
  // The road's own notices belong to the whole input; the starts of the input that the U+FFFD
  // report converts again say nothing.
  FilterPrompts quietPrompts(options.assumeHangulOnly, FilterPrompts::Quiet);
  const IncomingContext context{.conversionMode = options.conversionMode,
                                .currentCode = code,
                                .convDatPath = options.convDatPath.value_or(std::string()),
                                .prompts = &prompts};
  IncomingContext quietContext = context;
  quietContext.prompts = &quietPrompts;

  FilterResult result;
  // Converts a start of the input into the result's code, as the whole input was; none where
  // that start is refused or fails.
  std::function<std::optional<Text>(TextView)> convertStart;
  if (options.from) {
    if (*options.from == options.to) {
      result.output = Text(input);
      return result;
    }
    result = ConvertFrom(input, *options.from, code);
    if (result.notUtf8) return result;
    convertStart = [&](TextView start) {
      return UnlessItFails([&] { return ConvertFrom(start, *options.from, code).output; });
    };
  } else {
    IncomingConversion conversion = options.detectOnly
                                        ? ConvertIncomingUpToDetection(input, context)
                                        : ConvertIncoming(input, context);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    if (options.detectOnly) {
      result.output = Text(DetectedCodeName(conversion)) + "\n";
      return result;
    }
    result.output = std::move(conversion.text);
    result.unfitCharacters = conversion.unfitCharacters;
    convertStart = [&](TextView start) {
      return UnlessItFails([&]() -> std::optional<Text> {
        IncomingConversion converted = ConvertIncoming(start, quietContext);
        if (converted.refusal != IncomingRefusal::None) return std::nullopt;
        return std::move(converted.text);
      });
    };
  }
  if (options.to.utf8) {
    Utf8Conversion utf8 = ConvertKsToUtf8(result.output);
    if (utf8.unmappedCount > 0) {
      result.unmappedUnits = utf8.unmappedCount;
      // A start of the input shows the first unmapped unit when its KS text agrees with the
      // whole one up to that unit and has the unit, or a piece of it, unmapped there too.
      const TextView ks = result.output;
      const std::size_t unit = utf8.firstUnmappedOffset;
      result.firstUnmappedOffset = InputOffsetWhere(input, [&](TextView start) {
        const std::optional<Text> converted = convertStart(start);
        if (!converted || converted->size() <= unit) return false;
        const TextView startKs = *converted;
        const Utf8Conversion there = ConvertKsToUtf8(startKs.substr(unit, 2));
        return ks.starts_with(startKs.substr(0, unit)) && there.unmappedCount > 0 &&
               there.firstUnmappedOffset == 0;
      });
    }
    result.output = std::move(utf8.utf8);
  }
  return result;
}

}  // namespace tavelnor
