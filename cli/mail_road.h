#pragma once
// The pieces of a mail message (a header's words, a part's body) through the incoming road.
// They meet in the message's own code: UTF-8 when the output is UTF-8, so that Unicode text is
// written as it came, else KS Code, from which the whole message goes into the output code at
// the end, once.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/conversion_prompts.h"
#include "core/korean/document_code.h"
#include "core/incoming_road.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/text/text.h"

namespace tavelnor {

// Why a message could not be converted; what() is the reason as the filter reports it.
class MessageFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the road needs for a message besides its text; shared by every message of a run.
struct MailRoad {
  SpecialConversion bodyMode = SpecialConversion::None;  // of the text bodies
  std::string convDatPath;    // the table of the Shift-JIS conversion
  ConversionPrompts* prompts = nullptr;
  bool utf8Output = false;    // the pieces meet in UTF-8, else in KS Code
  bool rewrite = false;       // messages are rewritten as MIME, else made the reading view
  // The message's memory is the program's own reading of it, whose contents may be given
  // back to the system once read, so that a large message is not held beside its conversion.
  bool releasesContents = false;
};

// Takes the pieces of one message through the road into its code, and counts what was lost.
class MailTextConverter {
 public:
  explicit MailTextConverter(const MailRoad& road) : road_(road) {}

  // Appends to `out`, text in the message's code, `bytes` labelled `charset` (empty: no label)
  // by the special conversion `mode` and the road. The Korean labels (EUC-KR, ks_c_5601-1987
  // and their spellings, ISO-2022-KR), US-ASCII and a missing label leave the bytes to the
  // road's detection, so they come out byte for byte; UTF-8, and any other label the bytes do
  // not plainly belie (KS Code that a gateway labels ISO-8859-1), is Unicode text, never read
  // as Korean bytes; a label that cannot be read leaves the bytes to the road. A lone LF
  // becomes CR LF, the road's line break. A refusal of the road throws MessageFailure; errors
  // of the converters pass through.
  void Append(Text& out, TextView bytes, std::string_view charset, SpecialConversion mode);
  // The same for a body's decoded bytes, taken in their own memory so that a large body is
  // not copied.
  void AppendBody(Text& out, Text bytes, std::string_view charset, SpecialConversion mode);

  // The same for the decoded bytes of a header's encoded words, whose control characters
  // (other than TAB) are written as U+FFFD, or "?" in KS Code, so that a header cannot move
  // the terminal. False, with nothing appended, when their label cannot be read.
  bool AppendWords(Text& out, TextView bytes, std::string_view charset);

  // `bytes` labelled `charset` as UTF-8 of Unicode text: by the label as Append reads it, else
  // through the road's detection (KS Code read as CP949). Throws as Append does.
  Text UnicodeText(TextView bytes, std::string_view charset);
  // Appends Unicode text (UTF-8) in the message's code, as Append does labelled text.
  void AppendUnicodeText(Text& out, Text utf8);

  // Keeps, for standard error, that an encoded word stays as it came.
  void NoteWordKept(std::string_view word);
  // What the filter says of the message on standard error besides its counts.
  const std::vector<std::string>& notes() const { return notes_; }

  // Characters of Unicode text that became "?" in KS Code.
  std::size_t unfitCharacters() const { return unfitCharacters_; }
  // UTF-8 output: units of the KS Code text that became U+FFFD, the first at its byte offset
  // in the message's text.
  const Utf8Counts& unmapped() const { return unmapped_; }

 private:
  void AppendConverted(Text& out, Text text, bool isUnicodeText, SpecialConversion mode);
  // The text through the road into KS Code, or kept as UTF-8 where `target` says so. Throws
  // MessageFailure when the road refuses it.
  IncomingConversion ThroughTheRoad(Text text, bool isUnicodeText, SpecialConversion mode,
                                    UnicodeTarget target) const;

  const MailRoad& road_;
  std::size_t unfitCharacters_ = 0;
  Utf8Counts unmapped_;
  std::vector<std::string> notes_;
};

}  // namespace tavelnor
