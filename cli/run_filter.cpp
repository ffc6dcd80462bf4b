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

FilterResult RunFilter(Text input, const FilterOptions& options, ConversionPrompts& prompts,
                       const TextSink& write) {
  const DocumentCode code = options.to.code;
  FilterResult result;
  Text output;
  if (options.from) {
    output = ConvertBetweenCodes(std::move(input), *options.from, code);
  } else {
    const IncomingContext context{.conversionMode = options.conversionMode,
                                  .currentCode = code,
                                  .convDatPath = options.convDatPath.value_or(std::string()),
                                  .prompts = &prompts};
    IncomingConversion conversion = options.detectOnly
                                        ? ConvertIncomingUpToDetection(std::move(input), context)
                                        : ConvertIncoming(std::move(input), context);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    if (options.detectOnly) {
      write(Text(DetectedCodeName(conversion.kind)) + "\n");
      return result;
    }
    output = std::move(conversion.text);
  }
  if (options.to.utf8) {
    const Utf8Counts counts = ConvertKsToUtf8(output, write);
    result.unmappedUnits = counts.unmappedCount;
    result.firstUnmappedOffset = counts.firstUnmappedOffset;
  } else {
    write(output);
  }
  return result;
}

}  // namespace tavelnor
