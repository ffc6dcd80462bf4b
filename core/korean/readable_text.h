#pragma once
// The text other programs get for a piece of the document: the Korean (or Japanese) it means,
// not the symbols the screen uses for control bytes and unmapped units.
#include "core/korean/font_charset.h"
#include "core/text/text.h"

namespace tavelnor {

// How line ends read: as LF alone, what other programs take from the clipboard, or each kept
// as it is held (CR LF stays CR LF), for a file that must open again as the same document.
enum class ReadLineEnds { AsLf, AsHeld };

// How a piece of the document reads.
struct TextReading {
  FontCharset charset = FontCharset::Japanese;  // the charset the document is shown in
  bool iso2022Kr = false;       // the document is held in ISO-2022-KR: decode it as such
  bool shiftedAtStart = false;  // ... from inside an SO section
  ReadLineEnds lineEnds = ReadLineEnds::AsLf;
};

// UTF-8: the piece through the units of its charset, or, in an ISO-2022-KR document, decoded as
// ISO-2022-KR and read as KS Code (the designator, SO and SI give nothing). CR LF and a lone LF
// become LF (or stay as they are held), control bytes stay themselves, a unit with no Unicode
// mapping becomes U+FFFD.
Text ReadableText(TextView bytes, const TextReading& reading);

// Whether ISO-2022-KR text that begins unshifted ends inside an SO section, as the decoder
// reads it: after an SO the decoder is inside a section, after an SI outside, whichever it was
// in before, so the last of them decides.
bool EndsInsideIsoSection(TextView iso);

}  // namespace tavelnor
