#pragma once
// The road of every incoming text: the special conversion, UTF-8, ISO-2022-KR, detection, and
// the conversion into the document's code. Pure: the editor shows the busy pointer and the
// messages and places the result; the filter prints it.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "core/messages/conversion_prompts.h"
#include "core/korean/document_code.h"
#include "core/korean/korean_code_detection.h"
#include "core/text/text.h"

namespace tavelnor {

// The two texts the road turns away, each with its own message, instead of converting them.
enum class IncomingRefusal { None, NotSevenBit, NotQuotedPrintable };

// What the road's result holds, besides a text it made: the incoming bytes as they came, where
// the road only borrowed them and no step changed them (never copied).
struct IncomingAsItCame {};
// Borrowed ISO-2022-KR that needs nothing but decoding (DecodeIsoToKs) into KS Code, its kind
// and the document's code, left for the caller to decode as it writes.
struct IsoLeftToDecode {};
// Borrowed NIFTY text that needs nothing but its lines joined (RemoveLineBreaks), left for the
// caller to join as it writes.
struct LinesLeftToJoin {};

// Borrowed UTF-8, known to be strictly valid, that needs nothing but its conversion into KS Code
// (ConvertUtf8ToKs of it without its byte order mark) to be in the code of its kind, left for
// the caller to convert as it writes. The result's unfitCharacters leaves out the characters
// that conversion makes "?": the conversion counts them.
struct Utf8LeftToConvert {};

// The text of the road's result: a text the road made (empty on a refusal and where only the
// kind was asked), or one of the borrowed texts it left as they came.
using IncomingResultText =
    std::variant<Text, IncomingAsItCame, IsoLeftToDecode, LinesLeftToJoin, Utf8LeftToConvert>;

// What code the result's text is in: a Korean code (the document's, the kind's, or as detection
// saw it, as the request asks), or the UTF-8 it came as, byte order mark (which the writer
// leaves out) included, with UnicodeTarget::KeptAsUtf8.
enum class IncomingResultForm { KoreanCode, KeptAsUtf8 };

struct IncomingConversion {
  IncomingRefusal refusal = IncomingRefusal::None;
  IncomingResultText text;
  IncomingResultForm form = IncomingResultForm::KoreanCode;
  KoreanCode kind = KoreanCode::None;  // what detection found; None on a refusal and kept UTF-8
  bool cameAsUtf8 = false;             // the text was UTF-8 and entered as Unicode text
  // Characters of that Unicode text that became "?"; where the road converts KS text into
  // Shift-KS or ISO-2022-KR, also its CP949 extension pairs, which became "?" alike.
  std::size_t unfitCharacters = 0;
};

// The document code a detected kind is already in; none for a text without Korean.
std::optional<DocumentCode> DocumentCodeOfKind(KoreanCode kind);

// What the incoming text is known to be: bytes of a code still to be recognised, or UTF-8 that
// is Unicode text for certain (a mail text whose label is believed), taken as UTF-8 whatever
// characters it holds and read as it reads, never as mojibake.
enum class IncomingForm { Bytes, UnicodeText };

// What becomes of a text that comes as Unicode: the document's code, or, for a caller that
// writes UTF-8, the text as it came.
enum class UnicodeTarget { DocumentCode, KeptAsUtf8 };

struct IncomingContext {
  SpecialConversion conversionMode = SpecialConversion::None;
  DocumentCode currentCode = DocumentCode::ShiftKs;
  std::string convDatPath;  // the table of the Shift-JIS conversion
  // Asks the 7bit question and reports "<NA>"; needed by those two modes only (ErrInternal
  // when they run without it).
  ConversionPrompts* prompts = nullptr;
  IncomingForm form = IncomingForm::Bytes;
  UnicodeTarget unicodeTarget = UnicodeTarget::DocumentCode;
};

// Whether the road decodes ISO-2022-KR itself, or may leave borrowed ISO-2022-KR to a caller
// that decodes it as it writes.
enum class IsoDecoding { OnTheRoad, MayBeLeft };

// Whether the road joins the lines of NIFTY text itself, or may leave the borrowed text to a
// caller that joins them as it writes.
enum class LineJoining { OnTheRoad, MayBeLeft };

// Whether the road converts UTF-8 text into KS Code itself, or may leave the borrowed text to a
// caller that converts it as it writes.
enum class Utf8Converting { OnTheRoad, MayBeLeft };

// The incoming bytes: a text the road owns, which each step converts in the same bytes wherever
// its result is no longer, or bytes it only borrows, for a caller that needs them afterwards,
// which the first step that changes them copies.
using IncomingBytes = std::variant<Text, TextView>;

// How far the road goes.
enum class RoadEnd {
  // The whole road, into context.currentCode.
  DocumentCode,
  // Short of its last step, for a caller that converts the text into the document's code itself
  // as it writes it out: the text is left in the code of its kind (as it is when the kind is
  // None).
  CodeOfKind,
  // Up to detection: the special conversion, the UTF-8 and ISO-2022-KR steps, then the kind and
  // the text as detection saw them.
  Detection,
  // What the road up to detection finds (refusal, cameAsUtf8, and the kind of a text that did
  // not come as UTF-8), with an empty text: without a special conversion nothing is converted
  // to answer, and ISO-2022-KR is decoded a block at a time only until the kind is known.
  KindOnly,
};

// What the caller asks of the road. The leave-it options hold with RoadEnd::CodeOfKind on
// borrowed bytes only.
struct RoadRequest {
  RoadEnd end = RoadEnd::DocumentCode;
  IsoDecoding isoDecoding = IsoDecoding::OnTheRoad;
  LineJoining lineJoining = LineJoining::OnTheRoad;
  Utf8Converting utf8Converting = Utf8Converting::OnTheRoad;
};

// The road of an incoming text. Each step that applies makes the next text, and a text no step
// changes is the result as it is (IncomingAsItCame for borrowed bytes). Errors of the
// converters pass through; nothing is half-converted.
IncomingConversion TakeIncomingRoad(IncomingBytes bytes, const IncomingContext& context,
                                    RoadRequest request = {});

}  // namespace tavelnor
