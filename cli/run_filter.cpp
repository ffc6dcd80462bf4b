#include "cli/run_filter.h"

#include <utility>

#include "core/code_change.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_utf8.h"

namespace tavelnor {
namespace {

Text DetectedCodeLine(std::string_view kind) {
  if (kind == KindKs) return "ks\n";
  if (kind == KindKw) return "shift-ks\n";
  return "none\n";
}

}  // namespace

FilterResult RunFilter(Text input, const FilterOptions& options, ConversionPrompts& prompts) {
  const DocumentCode code = options.to.code;
  FilterResult result;
  if (options.from) {
    result.output = ConvertBetweenCodes(std::move(input), *options.from, code);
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
      result.output = DetectedCodeLine(conversion.kind);
      return result;
    }
    result.output = std::move(conversion.text);
  }
  if (options.to.utf8) {
    Utf8Conversion utf8 = ConvertKsToUtf8(result.output);
    // The KS text is freed before the output is written.
    result.output = std::move(utf8.utf8);
    result.unmappedUnits = utf8.unmappedCount;
    result.firstUnmappedOffset = utf8.firstUnmappedOffset;
  }
  return result;
}

}  // namespace tavelnor
