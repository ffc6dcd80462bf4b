#include "cli/run_filter.h"

#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "cli/filter_prompts.h"
#include "cli/input_offset.h"
#include "core/korean/code_change.h"
#include "core/messages/error_kinds.h"
#include "core/text/crlf_line_breaks.h"
#include "core/unicode/cp949_extension_pairs.h"
#include "core/korean/korean_code_detection.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/ks_to_iso.h"
#include "core/incoming_road_pieces.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/gateway/remove_line_breaks.h"
#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_to_ks.h"

namespace tavelnor {
namespace {

constexpr std::string_view NoKoreanCodeName = "none";

// How much of the input is taken at a time where it is converted as it is written.
constexpr std::size_t StreamedPieceSize = std::size_t{1} << 20;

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

// Whether the first unit of `ks` becomes U+FFFD.
bool StartsUnmapped(TextView ks) {
  const Utf8Counts counts = ConvertKsToUtf8(ks.substr(0, 2), [](TextView) {});
  return counts.unmappedCount > 0 && counts.firstUnmappedOffset == 0;
}

// The text the road made, in a code: the filter's own text, which is converted in its own
// bytes, or the input's bytes, which are only read and never copied whole unless a converter
// must hold the result.
class RoadOutput {
 public:
  RoadOutput() = default;
  RoadOutput(TextView borrowed, DocumentCode code) : borrowed_(borrowed), code_(code) {}
  RoadOutput(Text owned, DocumentCode code)
      : owned_(std::move(owned)), isOwned_(true), code_(code) {}

  TextView view() const { return isOwned_ ? TextView(owned_) : borrowed_; }
  bool IsOwned() const { return isOwned_; }
  DocumentCode code() const { return code_; }

  // Every CP949 extension pair of the KS Code text made "?"; their count. The input's bytes
  // are copied only when they hold one.
  std::size_t ReplaceCp949ExtensionPairs() {
    if (!isOwned_ && FindCp949ExtensionPair(borrowed_) == TextView::npos) return 0;
    KsWithoutExtensionPairs ks =
        tavelnor::ReplaceCp949ExtensionPairs(isOwned_ ? std::move(owned_) : Text(borrowed_));
    owned_ = std::move(ks.text);
    isOwned_ = true;
    return ks.replaced;
  }

  // The text in `code` from here on.
  void ConvertTo(DocumentCode code) {
    if (code == code_) return;
    owned_ = ConvertBetweenCodes(isOwned_ ? std::move(owned_) : Text(borrowed_), code_, code);
    isOwned_ = true;
    code_ = code;
  }

 private:
  TextView borrowed_;
  Text owned_;
  bool isOwned_ = false;
  DocumentCode code_ = DocumentCode::Ks;
};

// Gives the text to `write` in `code`, a code of two-byte pairs (not ISO-2022-KR), once the
// whole text is known to convert. The filter's own text is converted in its bytes and written
// whole; the input's bytes are converted into pieces as they are written, after a first pass
// into nothing has shown that the whole text converts.
void WriteInCode(RoadOutput output, DocumentCode code, const TextSink& write) {
  if (output.code() == code || output.IsOwned()) {
    output.ConvertTo(code);
    write(output.view());
    return;
  }
  CheckConversionBetweenCodes(output.view(), output.code(), code);
  ConvertBetweenCodes(output.view(), output.code(), code, write);
}

template <typename Convert>
std::optional<Text> UnlessItFails(Convert&& convert) {
  try {
    return convert();
  } catch (...) {
    return std::nullopt;
  }
}

// Strictly valid UTF-8, without a byte order mark, written in `code` as its KS Code is made, on
// several threads for a long text; the count of characters that became "?". KS Code made from
// Unicode converts into every code, so nothing written needs taking back.
std::size_t WriteUtf8InCode(TextView utf8, DocumentCode code, const TextSink& write) {
  std::optional<KsToIsoEncoder> iso;
  if (code == DocumentCode::Iso2022Kr) iso.emplace(write, utf8.size());
  const std::optional<std::size_t> unfit = ConvertUtf8ToKsOnThreads(utf8, [&](TextView ks) {
    switch (code) {
      case DocumentCode::Ks: write(ks); break;
      case DocumentCode::ShiftKs: ConvertBetweenCodes(ks, DocumentCode::Ks, code, write); break;
      case DocumentCode::Iso2022Kr: iso->Take(ks); break;
    }
  });
  if (!unfit) Raise(ErrInternal);  // it was known to be valid
  if (iso) iso->Finish();
  return *unfit;
}

// --from utf-8: the whole text, without a byte order mark, read as it reads; none when it is
// not strictly valid UTF-8.
std::optional<UnicodeBytes> ConvertFromUtf8(TextView text) {
  return ConvertUtf8TextToKs(WithoutByteOrderMark(text));
}

}  // namespace

FilterResult RunFilter(TextView input, const FilterOptions& options, ConversionPrompts& prompts,
                       const TextSink& write) {
  // Quoted-Printable ends its lines with CR LF; a file whose lines end with LF alone is read
  // with CR LF, as the mail layer reads its bodies, and written with LF again.
  if (options.conversionMode == SpecialConversion::QuotedPrintable &&
      input.find('\r') == TextView::npos && input.find('\n') != TextView::npos) {
    const Text withCrLf = WithCrLfLineBreaks(Text(input));
    LfLineBreakWriter lfWriter(write);
    const FilterResult result =
        RunFilter(withCrLf, options, prompts, [&](TextView piece) { lfWriter.Write(piece); });
    lfWriter.Finish();
    return result;
  }
  // ISO-2022-KR and UTF-8 output are made from KS Code as the last step, the way Code Change
  // makes them, and written as they are made: that step cannot fail, and the whole output is
  // never held.
  const bool fromKs = options.to.utf8 || (!options.detectOnly &&
                                          options.to.code == DocumentCode::Iso2022Kr);
  const DocumentCode code = fromKs ? DocumentCode::Ks : options.to.code;
  // The road's own notices belong to the whole input; the starts of the input that the U+FFFD
  // report converts again say nothing.
  FilterPrompts quietPrompts(options.assumeHangulOnly, FilterPrompts::Quiet);
  const IncomingContext context{.conversionMode = options.conversionMode,
                                .currentCode = code,
                                .convDatPath = options.convDatPath.value_or(std::string()),
                                .prompts = &prompts,
                                .unicodeTarget = options.to.utf8 ? UnicodeTarget::KeptAsUtf8
                                                                 : UnicodeTarget::DocumentCode};
  IncomingContext quietContext = context;
  quietContext.prompts = &quietPrompts;

  FilterResult result;
  RoadOutput output;
  // Converts a start of the input into KS Code for UTF-8 output, as the whole input was; none
  // where that start is refused or fails.
  std::function<std::optional<Text>(TextView)> convertStart;
  if (options.from) {
    if (*options.from == options.to) {
      write(input);
      return result;
    }
    // Into a Korean code, the KS Code is written as it is made, once the whole text is known to
    // be UTF-8.
    if (options.from->utf8 && !options.to.utf8) {
      const TextView utf8 = WithoutByteOrderMark(input);
      if (!IsValidUtf8(utf8)) {
        result.notUtf8 = true;
        return result;
      }
      result.unfitCharacters = WriteUtf8InCode(utf8, options.to.code, write);
      return result;
    }
    // The text in the code --from names, or in KS Code made from UTF-8 (counting the
    // characters that became "?"); none when it is not UTF-8.
    const auto textFrom = [&](TextView text,
                              std::size_t& unfitCharacters) -> std::optional<RoadOutput> {
      if (!options.from->utf8) return RoadOutput(text, options.from->code);
      std::optional<UnicodeBytes> ks = ConvertFromUtf8(text);
      if (!ks) return std::nullopt;
      unfitCharacters = ks->unfitCharacters;
      return RoadOutput(std::move(ks->bytes), DocumentCode::Ks);
    };
    std::optional<RoadOutput> converted = textFrom(input, result.unfitCharacters);
    if (!converted) {
      result.notUtf8 = true;
      return result;
    }
    output = std::move(*converted);
    // textFrom ends with this block; the starts are converted after it.
    convertStart = [&, textFrom](TextView start) {
      return UnlessItFails([&]() -> std::optional<Text> {
        std::size_t unfitInStart = 0;
        std::optional<RoadOutput> startText = textFrom(start, unfitInStart);
        if (!startText) return std::nullopt;
        startText->ConvertTo(code);
        return Text(startText->view());
      });
    };
  } else if (options.detectOnly) {
    const IncomingConversion detected =
        TakeIncomingRoad(input, context, RoadRequest{.end = RoadEnd::KindOnly});
    result.refusal = detected.refusal;
    if (detected.refusal == IncomingRefusal::None) {
      write(Text(DetectedCodeName(detected)) + "\n");
    }
    return result;
  } else {
    const RoadRequest request{
        .end = RoadEnd::CodeOfKind,
        .isoDecoding = fromKs ? IsoDecoding::OnTheRoad : IsoDecoding::MayBeLeft,
        .lineJoining = fromKs ? LineJoining::OnTheRoad : LineJoining::MayBeLeft,
        .utf8Converting = Utf8Converting::MayBeLeft};
    // Text in the code to write is written as the special conversion makes it, where nothing
    // else is left to do to it; ISO-2022-KR and UTF-8 are made from the whole KS Code text.
    std::optional<IncomingConversion> road =
        fromKs ? TakeIncomingRoad(input, context, request)
               : TakeRoadInPieces(input, context, request, write);
    if (!road) return result;
    IncomingConversion conversion = std::move(*road);
    result.refusal = conversion.refusal;
    if (conversion.refusal != IncomingRefusal::None) return result;
    result.unfitCharacters = conversion.unfitCharacters;
    Text* made = std::get_if<Text>(&conversion.text);
    if (conversion.form == IncomingResultForm::KeptAsUtf8) {
      write(WithoutByteOrderMark(made != nullptr ? TextView(*made) : input));
      return result;
    }
    if (std::holds_alternative<IsoLeftToDecode>(conversion.text)) {
      // The decoder's blocks grow to about a megabyte: each is written as it comes.
      DecodeIsoToKs(input, [&](TextView block) {
        write(block);
        return true;
      });
      return result;
    }
    // A text without Korean is left as it is, in every code.
    const std::optional<DocumentCode> kindCode = DocumentCodeOfKind(conversion.kind);
    if (std::holds_alternative<Utf8LeftToConvert>(conversion.text)) {
      result.unfitCharacters += WriteUtf8InCode(
          WithoutByteOrderMark(input), kindCode ? options.to.code : DocumentCode::Ks, write);
      return result;
    }
    const DocumentCode textCode = kindCode.value_or(code);
    if (std::holds_alternative<LinesLeftToJoin>(conversion.text)) {
      // NIFTY text already in the code to write is joined a piece at a time as it is written;
      // any other is joined whole before it is converted.
      if (textCode == code) {
        LineBreakRemover remover(write);
        for (std::size_t start = 0; start < input.size(); start += StreamedPieceSize) {
          remover.Take(input.substr(start, StreamedPieceSize));
        }
        remover.Finish();
        return result;
      }
      conversion.text = RemoveLineBreaks(input);
      made = &std::get<Text>(conversion.text);
    }
    output = made != nullptr ? RoadOutput(std::move(*made), textCode) : RoadOutput(input, textCode);
    if (!kindCode && !options.to.utf8) {
      write(output.view());
      return result;
    }
    // Neither Shift-KS nor ISO-2022-KR holds the syllables CP949 adds to KS Code.
    if (conversion.kind == KoreanCode::Ks && !options.to.utf8 &&
        options.to.code != DocumentCode::Ks) {
      result.unfitCharacters += output.ReplaceCp949ExtensionPairs();
    }
    convertStart = [&](TextView start) {
      return UnlessItFails([&]() -> std::optional<Text> {
        IncomingConversion converted = TakeIncomingRoad(Text(start), quietContext);
        if (converted.refusal != IncomingRefusal::None) return std::nullopt;
        return std::move(std::get<Text>(converted.text));
      });
    };
  }
  if (!fromKs) {
    WriteInCode(std::move(output), code, write);
    return result;
  }
  output.ConvertTo(DocumentCode::Ks);
  const TextView ks = output.view();
  if (!options.to.utf8) {
    ConvertKsToIso(ks, write);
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

OutputText ConvertKsForOutput(Text ks, DocumentCode to) {
  if (to == DocumentCode::Ks || !HoldsEightBitByte(ks)) return {.text = std::move(ks)};
  KsWithoutExtensionPairs fitting = ReplaceCp949ExtensionPairs(std::move(ks));
  return {.text = ConvertBetweenCodes(std::move(fitting.text), DocumentCode::Ks, to),
          .unfitCharacters = fitting.replaced};
}

}  // namespace tavelnor
