#include "cli/run_filter.h"

#include <utility>

#include "core/code_change.h"
#include "core/korean_code_detection.h"
#include "core/ks_to_utf8.h"

namespace tavelnor {
namespace {

// The code the road converts into: UTF-8 is made from the KS Code result.
DocumentCode RoadCodeOf(FilterOutput output) {
  switch (output) {
    case FilterOutput::ShiftKs: return CodeShiftKs;
    case FilterOutput::Ks: return CodeKs;
    case FilterOutput::Iso2022Kr: return CodeIso2022Kr;
    case FilterOutput::Utf8: return CodeKs;
  }
  return CodeKs;
}

Text DetectedCodeLine(std::string_view kind) {
  if (kind == KindKs) return "ks\n";
  if (kind == KindKw) return "shift-ks\n";
  return "none\n";
}

}  // namespace

FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts) {
  const DocumentCode code = RoadCodeOf(options.to);
  FilterResult result;
  if (options.from) {
    result.output = ConvertBetweenCodes(input, *options.from, code);
  } else {
    const IncomingContext context{.conversionMode = options.conversionMode,
                                  .currentCode = code,
                                  .convDatPath = options.convDatPath,
                                  .prompts = &prompts};
    IncomingConversion conversion = options.detectOnly
                                        ? ConvertIncomingUpToDetection(input, context)
                                        : ConvertIncoming(input, context);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    if (options.detectOnly) {
      result.output = DetectedCodeLine(conversion.kind);
      return result;
    }
    result.output = std::move(conversion.text);
  }
  if (options.to == FilterOutput::Utf8) {
    Utf8Conversion utf8 = ConvertKsToUtf8(result.output);
    result.output = std::move(utf8.utf8);
    result.unmappedUnits = utf8.unmappedCount;
    result.firstUnmappedOffset = utf8.firstUnmappedOffset;
  }
  return result;
}

}  // namespace tavelnor
