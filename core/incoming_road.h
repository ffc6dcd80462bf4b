#pragma once
// The road of every incoming text: the special conversion, UTF-8, ISO-2022-KR, detection, and
// the conversion into the document's code. Pure: the editor shows the busy pointer and the
// messages and places the result; the filter prints it.
#include <cstddef>
#include <optional>
#include <string>

#include "core/messages/conversion_prompts.h"
#include "core/korean/document_code.h"
#include "core/korean/korean_code_detection.h"
#include "core/text/text.h"

namespace tavelnor {

// The two texts the road turns away, each with its own message, instead of converting them.
enum class IncomingRefusal { None, NotSevenBit, NotQuotedPrintable };

struct IncomingConversion {
  IncomingRefusal refusal = IncomingRefusal::None;
  Text text;                           // the converted text; empty on a refusal
  // ConvertIncomingReadOnly and ConvertIncomingUpToCodeChange only: no step changed the
  // incoming text, which is the result itself; `text` is empty then.
  bool textIsIncoming = false;
  // ConvertIncomingUpToCodeChange only, with textIsIncoming: the incoming text is ISO-2022-KR
  // that needs nothing but decoding (DecodeIsoToKs) into KS Code, its kind.
  bool textIsIncomingIso = false;
  // ConvertIncomingUpToCodeChange only, with textIsIncoming and LineJoining::MayBeLeft: the
  // NIFTY text's lines are still to be joined (RemoveLineBreaks), by the caller.
  bool linesLeftToJoin = false;
  KoreanCode kind = KoreanCode::None;  // what detection found; None on a refusal
  bool cameAsUtf8 = false;             // the text was UTF-8 and entered as Unicode text
  // With UnicodeTarget::KeptAsUtf8: the text came as UTF-8 and is that UTF-8 still, its byte
  // order mark (which the writer leaves out) included; kind is None.
  bool keptAsUtf8 = false;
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

// The whole road into context.currentCode. The road owns the text: each step that applies
// makes the next text, in the same bytes wherever the result is no longer, and a text no step
// changes is the result as it is. Errors of the converters pass through; nothing is
// half-converted.
IncomingConversion ConvertIncoming(Text text, const IncomingContext& context);

// The same road on incoming bytes that are only read, for a caller that needs them afterwards:
// the first step that changes them works on a copy, and a text no step changes is not copied
// at all (textIsIncoming).
IncomingConversion ConvertIncomingReadOnly(TextView text, const IncomingContext& context);

// Whether the road decodes ISO-2022-KR itself, or may leave borrowed ISO-2022-KR to a caller
// that decodes it as it writes.
enum class IsoDecoding { OnTheRoad, MayBeLeft };

// Whether the road joins the lines of NIFTY text itself, or may leave the borrowed text to a
// caller that joins them as it writes.
enum class LineJoining { OnTheRoad, MayBeLeft };

// The same road short of its last step, for a caller that converts the text into the
// document's code itself as it writes it out: the text is left in the code of its kind (as it
// is when the kind is None), and is the incoming bytes themselves (textIsIncoming) where no
// step changed them. With IsoDecoding::MayBeLeft, incoming ISO-2022-KR that needs nothing but
// decoding into KS Code, the document's code, is left as it is (textIsIncomingIso), for the
// caller to decode as it writes; with LineJoining::MayBeLeft, incoming NIFTY text that needs
// nothing but its lines joined is left as it is (linesLeftToJoin).
IncomingConversion ConvertIncomingUpToCodeChange(TextView text, const IncomingContext& context,
                                                 IsoDecoding isoDecoding,
                                                 LineJoining lineJoining = LineJoining::OnTheRoad);

// The road up to detection: the special conversion, the UTF-8 and ISO-2022-KR steps, then the kind
// and the text as detection saw them, before any code conversion.
IncomingConversion ConvertIncomingUpToDetection(Text text, const IncomingContext& context);

// What ConvertIncomingUpToDetection finds (refusal, cameAsUtf8, and the kind of a text that did
// not come as UTF-8), with an empty text: without a special conversion, nothing is converted to
// answer, and ISO-2022-KR is decoded a block at a time only until the kind is known.
IncomingConversion DetectIncoming(TextView text, const IncomingContext& context);

}  // namespace tavelnor
