#pragma once
// The pieces of a mail message (a header's words, a part's body) through the incoming road.
// They meet in KS Code; the whole message goes into the output code at the end, once.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/conversion_prompts.h"
#include "core/document_code.h"
#include "core/text.h"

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
};

// Takes the pieces of one message through the road, and counts what its Unicode text lost.
class MailTextConverter {
 public:
  explicit MailTextConverter(const MailRoad& road) : road_(road) {}

  // `bytes` labelled `charset` (empty: no label) as KS Code, by the special conversion `mode`
  // and the road. The Korean labels (EUC-KR, ks_c_5601-1987 and their spellings, ISO-2022-KR),
  // US-ASCII and a missing label leave the bytes to the road's detection, so they come out
  // byte for byte; UTF-8 enters as Unicode text; any other label is believed only when the
  // bytes are not plainly KS Code, which a gateway labels ISO-8859-1. A lone LF becomes CR LF,
  // the road's line break. A refusal of the road throws MessageFailure; errors of the
  // converters pass through.
  Text ToKs(TextView bytes, std::string_view charset, SpecialConversion mode);

  // Characters of Unicode text (UTF-8, or text of another label) that became "?".
  std::size_t unfitCharacters() const { return unfitCharacters_; }

 private:
  const MailRoad& road_;
  std::size_t unfitCharacters_ = 0;
};

}  // namespace tavelnor
