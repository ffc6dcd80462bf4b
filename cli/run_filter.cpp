#include "cli/run_filter.h"

#include <functional>
#include <optional>
#include <utility>

#include "cli/filter_prompts.h"
#include "cli/input_offset.h"
#include "core/code_change.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_iso.h"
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

struct FromConversion {
  Text output;
  bool notUtf8 = false;
  std::size_t unfitCharacters = 0;
};

// The text in the code `to` names (KS Code for UTF-8 output), as --from asks.
FromConversion ConvertFrom(Text input, FilterCode from, DocumentCode to) {
  FromConversion result;
  if (!from.utf8) {
    result.output = ConvertBetweenCodes(std::move(input), from.code, to);
    return result;
  }
  std::optional<UnicodeBytes> ks = ConvertFromUtf8(input);
  if (!ks) {
    result.notUtf8 = true;
    return result;
  }
  result.output = ConvertBetweenCodes(std::move(ks->bytes), DocumentCode::Ks, to);
  result.unfitCharacters = ks->unfitCharacters;
  return result;
}

// Whether the first unit of `ks` becomes U+FFFD.
bool StartsUnmapped(TextView ks) {
  const Utf8Counts counts = ConvertKsToUtf8(ks.substr(0, 2), [](TextView) {});
  return counts.unmappedCount > 0 && counts.firstUnmappedOffset == 0;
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

std::optional<UnicodeBytes> ConvertFromUtf8(TextView text) {
  if (text.starts_with(Utf8ByteOrderMark)) text.remove_prefix(Utf8ByteOrderMark.size());
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  if (!characters) return std::nullopt;
  return ConvertUnicodeTextToBytes(*characters);
}

FilterResult RunFilter(Text input, const FilterOptions& options, ConversionPrompts& prompts,
                       const TextSink& write) {
  // ISO-2022-KR output is made from KS Code as the last step, the way Code Change makes it,
  // and written as it is made: that step cannot fail, and the whole output is never held.
  const bool encodeIsoLast = !options.to.utf8 && !options.detectOnly &&
                             options.to.code == DocumentCode::Iso2022Kr;
  const DocumentCode code = encodeIsoLast ? DocumentCode::Ks : options.to.code;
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
  // UTF-8 output tells where in the input its first U+FFFD comes from, so the input is kept
  // for it; any other output is converted in the input's own bytes.
  const bool keepInput = options.to.utf8;
  Text output;               // the result, in KS Code for UTF-8 output
  bool outputIsInput = false;  // no step changed the kept input, which is the result itself
  // Converts a start of the input into the result's code, as the whole input was; none where
  // that start is refused or fails.
  std::function<std::optional<Text>(TextView)> convertStart;
  bool encodeIso = true;
  if (options.from) {
    if (*options.from == options.to) {
      write(input);
      return result;
    }
    FromConversion converted =
        ConvertFrom(keepInput ? Text(input) : std::move(input), *options.from, code);
    if (converted.notUtf8) {
      result.notUtf8 = true;
      return result;
    }
    output = std::move(converted.output);
    result.unfitCharacters = converted.unfitCharacters;
    convertStart = [&](TextView start) {
      return UnlessItFails([&] { return ConvertFrom(Text(start), *options.from, code).output; });
    };
  } else {
    IncomingConversion conversion =
        options.detectOnly ? DetectIncoming(std::move(input), context)
        : keepInput        ? ConvertIncomingReadOnly(input, context)
                           : ConvertIncoming(std::move(input), context);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    if (options.detectOnly) {
      write(Text(DetectedCodeName(conversion)) + "\n");
      return result;
    }
    output = std::move(conversion.text);
    outputIsInput = conversion.textIsIncoming;
    result.unfitCharacters = conversion.unfitCharacters;
    // A text without Korean is left as it is, in every code.
    encodeIso = conversion.kind != KoreanCode::None;
    convertStart = [&](TextView start) {
      return UnlessItFails([&]() -> std::optional<Text> {
        IncomingConversion converted = ConvertIncoming(Text(start), quietContext);
        if (converted.refusal != IncomingRefusal::None) return std::nullopt;
        return std::move(converted.text);
      });
    };
  }
  const TextView ks = outputIsInput ? TextView(input) : TextView(output);
  if (encodeIsoLast && encodeIso) {
    ConvertKsToIso(ks, write);
    return result;
  }
  if (!options.to.utf8) {
    write(ks);
    return result;
  }
  // Nothing can fail from here on, so the UTF-8 is written as it is made.
  const Utf8Counts utf8 = ConvertKsToUtf8(ks, write);
  if (utf8.unmappedCount > 0) {
    result.unmappedUnits = utf8.unmappedCount;
    // A start of the input shows the first unmapped unit when its KS text agrees with the
    // whole one up to that unit and has the unit, or a piece of it, unmapped there too.
    const std::size_t unit = utf8.firstUnmappedOffset;
    result.firstUnmappedOffset = InputOffsetWhere(input, [&](TextView start) {
      const std::optional<Text> converted = convertStart(start);
      if (!converted || converted->size() <= unit) return false;
      const TextView startKs = *converted;
      return ks.starts_with(startKs.substr(0, unit)) && StartsUnmapped(startKs.substr(unit));
    });
  }
  return result;
}

OutputText ConvertKsForOutput(Text ks, FilterCode to) {
  OutputText output;
  if (to.utf8) {
    output.utf8 = ConvertKsToUtf8(ks, [&output](TextView piece) { output.text.append(piece); });
  } else if (to.code == DocumentCode::Ks || !HoldsEightBitByte(ks)) {
    output.text = std::move(ks);
  } else {
    output.text = ConvertBetweenCodes(std::move(ks), DocumentCode::Ks, to.code);
  }
  return output;
}

}  // namespace tavelnor
