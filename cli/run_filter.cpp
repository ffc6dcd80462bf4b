#include "cli/run_filter.h"

#include <utility>

#include "core/code_change.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_utf8.h"

namespace tavelnor {
namespace {

constexpr std::string_view NoKoreanCodeName = "none";

std::string_view DetectedCodeName(KoreanCode kind) {
  switch (kind) {
    case KoreanCode::Ks: return FilterCodeName(DocumentCode::Ks);
    case KoreanCode::ShiftKs: return FilterCodeName(DocumentCode::ShiftKs);
    case KoreanCode::None: return NoKoreanCodeName;
  }
  return NoKoreanCodeName;
}

}  // namespace

FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts) {
  const DocumentCode code = options.to.code;
  FilterResult result;
  if (options.from) {
    result.output = ConvertBetweenCodes(input, *options.from, code);
  } else {
    const IncomingContext context{.conversionMode = options.conversionMode,
                                  .currentCode = code,
                                  .convDatPath = options.convDatPath.value_or(std::string()),
                                  .prompts = &prompts};
    IncomingConversion conversion = options.detectOnly
                                        ? ConvertIncomingUpToDetection(input, context)
                                        : ConvertIncoming(input, context);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    if (options.detectOnly) {
      result.output = Text(DetectedCodeName(conversion.kind)) + "\n";
      return result;
    }
    result.output = std::move(conversion.text);
  }
  if (options.to.utf8) {
    Utf8Conversion utf8 = ConvertKsToUtf8(result.output);
    result.output = std::move(utf8.utf8);
    result.unmappedUnits = utf8.unmappedCount;
    result.firstUnmappedOffset = utf8.firstUnmappedOffset;
  }
  return result;
}

}  // namespace tavelnor
