#include "core/incoming_road.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/korean/code_change.h"
#include "core/gateway/conv_table.h"
#include "core/unicode/cp949_extension_pairs.h"
#include "core/korean/document_code.h"
#include "core/messages/error_kinds.h"
#include "core/gateway/eudora.h"
#include "core/korean/iso_designator.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/korean_code_detection.h"
#include "core/messages/left_over_pair.h"
#include "core/gateway/quoted_printable.h"
#include "core/gateway/remove_line_breaks.h"
#include "core/gateway/replace_a0_with_space.h"
#include "core/gateway/seven_bit.h"
#include "core/gateway/shift_jis_to_shift_ks.h"
#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8.h"
#include "core/unicode/utf8_to_ks.h"

namespace tavelnor {
namespace {

// The text between two steps: the incoming bytes until a step converts them, then the latest
// step's result. A step takes the text and gives the next one back; a step whose result is no
// longer than its input makes it in the same bytes, so no step holds two whole texts unless
// its result grows. Incoming bytes that are only borrowed are copied for the first step that
// takes them, and stay as they were.
class RoadText {
 public:
  explicit RoadText(IncomingBytes incoming) {
    if (Text* owned = std::get_if<Text>(&incoming)) {
      Replace(std::move(*owned));
    } else {
      view_ = std::get<TextView>(incoming);
    }
  }
  RoadText(const RoadText&) = delete;
  RoadText& operator=(const RoadText&) = delete;

  TextView view() const { return view_; }

  // True while the text is still the borrowed incoming bytes.
  bool IsBorrowed() const { return !owns_; }

  Text Take() {
    Text text = owns_ ? std::move(owned_) : Text(view_);
    owns_ = false;
    view_ = {};
    return text;
  }

  void Replace(Text converted) {
    owned_ = std::move(converted);
    owns_ = true;
    view_ = owned_;
  }

 private:
  Text owned_;
  TextView view_;
  bool owns_ = false;
};

// The steps below skip a converter whose trigger bytes do not occur at all, where running it
// would only pass the text on; a text of hundreds of megabytes then costs one search.
template <typename Bytes>
bool Holds(TextView text, Bytes bytes) {
  return text.find(bytes) != TextView::npos;
}

ConversionPrompts& PromptsOf(const IncomingContext& context) {
  if (context.prompts == nullptr) Raise(ErrInternal);
  return *context.prompts;
}

struct Detection {
  IncomingRefusal refusal = IncomingRefusal::None;
  KoreanCode kind = KoreanCode::None;
  bool cameAsUtf8 = false;
  std::size_t unfitCharacters = 0;
  bool keptAsUtf8 = false;
  bool leftAsIso = false;  // the text is the borrowed ISO-2022-KR, still to be decoded
  bool leftAsUtf8 = false;  // the text is the borrowed UTF-8, still to be made KS Code
  std::optional<LeftOverPair> leftOverPair = {};  // the first the Shift-JIS conversion left
  bool holdsNoBreakSpace = false;  // the text detection saw holds 0xA0
};

// Whether the text enters as Unicode text: UTF-8 as the road recognises it, or any valid UTF-8
// when it is known to be Unicode text.
bool IsUnicodeText(TextView text, const IncomingContext& context) {
  return context.form == IncomingForm::UnicodeText ? IsValidUtf8(text) : IsUtf8Text(text);
}

// The characters of a text IsUnicodeText takes, without a byte order mark.
std::u32string CharactersOfUnicodeText(TextView text) {
  return DecodeUtf8(WithoutByteOrderMark(text)).value_or(std::u32string());
}

// Whether a text IsUnicodeText takes, without its byte order mark, becomes KS Code in one walk
// over its UTF-8: Korean, and text known to be Unicode text.
bool TakesHangulBranch(TextView utf8, const IncomingContext& context) {
  return context.form == IncomingForm::UnicodeText || Utf8HoldsHangul(utf8);
}

// The bytes of a text IsUnicodeText takes: those of the Hangul branch as KS Code, any other by
// what its characters are.
UnicodeBytes UnicodeTextAsBytes(TextView utf8, const IncomingContext& context) {
  utf8 = WithoutByteOrderMark(utf8);
  if (TakesHangulBranch(utf8, context)) {
    if (std::optional<UnicodeBytes> ks = ConvertUtf8TextToKs(utf8)) return std::move(*ks);
  }
  const std::u32string characters = DecodeUtf8(utf8).value_or(std::u32string());
  return ConvertUnicodeTextToBytes(characters, IsPlainlyJapanese(characters)
                                                   ? UnicodeReading::AsItReads
                                                   : UnicodeReading::MayBeMojibake);
}

std::optional<std::u32string> UnicodeTextOf(TextView text, const IncomingContext& context) {
  if (!HoldsEightBitByte(text) || !IsUnicodeText(text, context)) return std::nullopt;
  return CharactersOfUnicodeText(text);
}

// ISO-2022-KR is recognised by its shifts, in text that holds no double-byte character (a text
// of 7-bit bytes holds none); the shifts are looked for only in such text.
template <typename HoldsShiftOut>
bool IsIsoText(bool holdsNoDoubleByte, HoldsShiftOut holdsShiftOut) {
  return holdsNoDoubleByte && holdsShiftOut();
}

// The kind of the KS Code that ISO-2022-KR decodes to, decoded only until the kind is known.
// The designators that the road strips are ASCII characters of their own, which tell nothing
// of the kind.
KoreanCode KindOfDecodedIso(TextView iso) {
  KoreanCodeDetector detector;
  DecodeIsoToKs(iso, [&](TextView block) { return detector.Take(block); });
  return detector.Finish();
}

// Whether decoding is all the road has left to do with ISO-2022-KR text: no designator but
// the first can come out of it (decoding makes no ESC), and no 0xA0 is there to become a
// space. `survey` is the text's.
bool OnlyDecodingIsLeft(TextView iso, const TextSurvey& survey, const IncomingContext& context) {
  const std::size_t designators = survey.escapes == 0 ? 0 : Holds(iso, IsoDesignator) ? 1 : 0;
  return context.conversionMode == SpecialConversion::None && !survey.noBreakSpace &&
         survey.escapes == designators;
}

// A special conversion, or the ISO-2022-KR decoding, reads borrowed bytes into a new text, so
// that they are never copied whole, and works in the bytes of a text the road owns.
template <typename Convert>
auto ConvertSpecially(RoadText& text, Convert convert) {
  return text.IsBorrowed() ? convert(text.view()) : convert(text.Take());
}

// Whether the KS Code that borrowed UTF-8 becomes needs no later step, so that the caller may
// make it as it writes: neither a special conversion nor the ISO-2022-KR steps take it (its
// ASCII, SO and ESC among it, stays as it is; `survey` is the UTF-8's). It holds no 0xA0.
bool OnlyConvertingIsLeft(TextView utf8, const TextSurvey& survey,
                          const IncomingContext& context) {
  return context.conversionMode == SpecialConversion::None && !survey.shiftOut &&
         survey.escapes == 0 && TakesHangulBranch(WithoutByteOrderMark(utf8), context);
}

// The special conversion that comes first, the ISO-2022-KR steps, and detection.
Detection ConvertUpToDetection(RoadText& text, const IncomingContext& context,
                               RoadRequest request = {}) {
  Detection detection;
  switch (context.conversionMode) {
    case SpecialConversion::ShiftJis: {
      // Unicode text takes the table as the CP932 bytes that Paste makes of it.
      if (std::optional<std::u32string> characters = UnicodeTextOf(text.view(), context)) {
        UnicodeBytes bytes = ConvertUnicodeTextToBytes(*characters);
        text.Replace(std::move(bytes.bytes));
        detection.cameAsUtf8 = true;
        detection.unfitCharacters = bytes.unfitCharacters;
      }
      ShiftJisConversion converted = ConvertShiftJisNotingLeftOver(
          text.view(), ConvTable::Load(context.convDatPath), PromptsOf(context));
      text.Replace(std::move(converted.text));
      detection.leftOverPair = converted.firstLeftOver;
      break;
    }
    case SpecialConversion::SevenBit: {
      Text restored = ConvertSpecially(text, [&](auto incoming) {
        return RestoreSevenBit(std::move(incoming), PromptsOf(context));
      });
      if (restored.empty()) return Detection{.refusal = IncomingRefusal::NotSevenBit};
      text.Replace(std::move(restored));
      break;
    }
    case SpecialConversion::Eudora:
      text.Replace(ConvertSpecially(
          text, [](auto incoming) { return ConvertEudora(std::move(incoming)); }));
      break;
    case SpecialConversion::QuotedPrintable: {
      std::optional<Text> decoded = ConvertSpecially(
          text, [](auto incoming) { return DecodeQuotedPrintable(std::move(incoming)); });
      if (!decoded) return Detection{.refusal = IncomingRefusal::NotQuotedPrintable};
      text.Replace(std::move(*decoded));
      break;
    }
    case SpecialConversion::Nifty:  // joins the lines after detection
    case SpecialConversion::None:
      break;
  }

  // UTF-8, what programs here write, enters as Unicode text; after the special conversion, so
  // that Quoted-Printable UTF-8 mail works too. The survey answers the later steps' questions
  // of the text in one pass, and is taken again of each text a step makes.
  TextSurvey survey = SurveyText(text.view());
  // KS Code made from Unicode is known for what it is: detection could take a run of hanja
  // for Shift-KS.
  bool madeKsCode = false;
  if (survey.eighthBit && !detection.cameAsUtf8 && IsUnicodeText(text.view(), context)) {
    detection.cameAsUtf8 = true;
    if (context.unicodeTarget == UnicodeTarget::KeptAsUtf8) {
      detection.keptAsUtf8 = true;
      return detection;
    }
    if (request.utf8Converting == Utf8Converting::MayBeLeft && text.IsBorrowed() &&
        OnlyConvertingIsLeft(text.view(), survey, context)) {
      // KS Code, unless every character past ASCII becomes "?": as detection sees that text.
      detection.leftAsUtf8 = true;
      detection.kind = Utf8HoldsKsCharacter(WithoutByteOrderMark(text.view())) ? KoreanCode::Ks
                                                                               : KoreanCode::None;
      return detection;
    }
    UnicodeBytes bytes = UnicodeTextAsBytes(text.view(), context);
    text.Replace(std::move(bytes.bytes));
    detection.leftOverPair.reset();
    detection.unfitCharacters = bytes.unfitCharacters;
    survey = SurveyText(text.view());
    madeKsCode = bytes.isKsCode && survey.eighthBit;
  }

  if (IsIsoText(!survey.doubleByte, [&] { return survey.shiftOut; })) {
    if (request.isoDecoding == IsoDecoding::MayBeLeft && text.IsBorrowed() &&
        OnlyDecodingIsLeft(text.view(), survey, context)) {
      detection.kind = KindOfDecodedIso(text.view());
      // Left when the KS Code it decodes to is the document's code already.
      detection.leftAsIso = detection.kind == KoreanCode::Ks &&
                            context.currentCode == DocumentCode::Ks;
      if (detection.leftAsIso) return detection;
    }
    text.Replace(
        ConvertSpecially(text, [](auto incoming) { return ConvertIsoToKs(std::move(incoming)); }));
    survey = SurveyText(text.view());
  }
  if (survey.escapes > 0 && Holds(text.view(), IsoDesignator)) {
    text.Replace(StripIsoDesignator(text.Take()));
    survey = SurveyText(text.view());
  }

  detection.kind = madeKsCode ? KoreanCode::Ks : survey.kind;
  detection.holdsNoBreakSpace = survey.noBreakSpace;
  return detection;
}

IncomingConversion Refuse(IncomingRefusal refusal) {
  return IncomingConversion{.refusal = refusal, .text = {}, .kind = KoreanCode::None};
}

// The result, with `borrowedText` for a text that is still the borrowed incoming bytes.
IncomingConversion Converted(RoadText& text, const Detection& detection,
                             IncomingResultText borrowedText = IncomingAsItCame{}) {
  return IncomingConversion{
      .refusal = IncomingRefusal::None,
      .text = text.IsBorrowed() ? std::move(borrowedText) : IncomingResultText(text.Take()),
      .form = detection.keptAsUtf8 ? IncomingResultForm::KeptAsUtf8
                                   : IncomingResultForm::KoreanCode,
      .kind = detection.kind,
      .cameAsUtf8 = detection.cameAsUtf8,
      .unfitCharacters = detection.unfitCharacters};
}

// The steps after detection short of the code conversion: the text is left in the code of its
// kind.
IncomingConversion ConvertUpToCodeChange(RoadText& text, const IncomingContext& context,
                                         RoadRequest request) {
  const Detection detection = ConvertUpToDetection(text, context, request);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);
  if (detection.leftAsIso) return Converted(text, detection, IsoLeftToDecode{});
  if (detection.leftAsUtf8) return Converted(text, detection, Utf8LeftToConvert{});
  // Shift-KS text that goes on into another code cannot take a pair the Shift-JIS table left
  // over: the road ends there, naming the pair, rather than where that conversion fails.
  if (detection.leftOverPair && detection.kind == KoreanCode::ShiftKs &&
      context.currentCode != DocumentCode::ShiftKs) {
    throw LeftOverPairError(*detection.leftOverPair);
  }

  // KS Code never holds 0xA0, so a 0xA0 in KS text is a space some mail path rewrote.
  if (detection.kind == KoreanCode::Ks && detection.holdsNoBreakSpace) {
    text.Replace(ReplaceA0WithSpace(text.Take()));
  }
  // NIFTY joins the lines only now: detection had to see the text with its line breaks.
  if (context.conversionMode == SpecialConversion::Nifty && Holds(text.view(), CrLf)) {
    if (request.lineJoining == LineJoining::MayBeLeft && text.IsBorrowed()) {
      return Converted(text, detection, LinesLeftToJoin{});
    }
    text.Replace(
        ConvertSpecially(text, [](auto incoming) { return RemoveLineBreaks(std::move(incoming)); }));
  }
  return Converted(text, detection);
}

// The steps after detection, and the result.
IncomingConversion ConvertAfterDetection(RoadText& text, const IncomingContext& context) {
  IncomingConversion conversion =
      ConvertUpToCodeChange(text, context, RoadRequest{.end = RoadEnd::CodeOfKind});
  if (conversion.refusal != IncomingRefusal::None) return conversion;
  const DocumentCode currentCode = context.currentCode;
  const std::optional<DocumentCode> kindCode = DocumentCodeOfKind(conversion.kind);
  if (kindCode && *kindCode != currentCode) {
    Text* made = std::get_if<Text>(&conversion.text);
    Text converted = made != nullptr ? std::move(*made) : Text(text.view());
    // Neither Shift-KS nor ISO-2022-KR holds the syllables CP949 adds to KS Code.
    if (conversion.kind == KoreanCode::Ks) {
      KsWithoutExtensionPairs ks = ReplaceCp949ExtensionPairs(std::move(converted));
      converted = std::move(ks.text);
      conversion.unfitCharacters += ks.replaced;
    }
    conversion.text = ConvertBetweenCodes(std::move(converted), *kindCode, currentCode);
  }
  return conversion;
}

// The road up to detection, and the result.
IncomingConversion ConvertUpToDetectionOnly(RoadText& text, const IncomingContext& context) {
  const Detection detection = ConvertUpToDetection(text, context);
  if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);
  return Converted(text, detection);
}

// What the road up to detection finds, answered by reading as little as it can.
IncomingConversion DetectKind(RoadText& text, const IncomingContext& context) {
  // A special conversion makes the text that the later steps look at.
  if (context.conversionMode != SpecialConversion::None) {
    const Detection detection = ConvertUpToDetection(text, context);
    if (detection.refusal != IncomingRefusal::None) return Refuse(detection.refusal);
    return IncomingConversion{.refusal = IncomingRefusal::None,
                              .text = Text(),
                              .kind = detection.kind,
                              .cameAsUtf8 = detection.cameAsUtf8,
                              .unfitCharacters = detection.unfitCharacters};
  }
  const TextView incoming = text.view();
  IncomingConversion detected;
  // Each question is answered by reading only as far as it needs; in KS Code text that is its
  // first Korean byte.
  const bool sevenBit = !HoldsEightBitByte(incoming);
  // Text that enters as Unicode is answered as such, whatever its kind would be.
  if (!sevenBit && IsUtf8Text(incoming)) {
    detected.cameAsUtf8 = true;
  } else if (IsIsoText(sevenBit || !ContainsDoubleByteCharacter(incoming),
                       [&] { return Holds(incoming, ShiftOut); })) {
    detected.kind = KindOfDecodedIso(incoming);
  } else {
    detected.kind = DetectKoreanCode(incoming);
  }
  return detected;
}

}  // namespace

std::optional<DocumentCode> DocumentCodeOfKind(KoreanCode kind) {
  switch (kind) {
    case KoreanCode::Ks: return DocumentCode::Ks;
    case KoreanCode::ShiftKs: return DocumentCode::ShiftKs;
    case KoreanCode::None: return std::nullopt;
  }
  return std::nullopt;
}

IncomingConversion TakeIncomingRoad(IncomingBytes bytes, const IncomingContext& context,
                                    RoadRequest request) {
  RoadText text(std::move(bytes));
  switch (request.end) {
    case RoadEnd::DocumentCode: return ConvertAfterDetection(text, context);
    case RoadEnd::CodeOfKind: return ConvertUpToCodeChange(text, context, request);
    case RoadEnd::Detection: return ConvertUpToDetectionOnly(text, context);
    case RoadEnd::KindOnly: return DetectKind(text, context);
  }
  Raise(ErrInternal);
}

}  // namespace tavelnor
