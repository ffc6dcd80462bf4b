#pragma once
// Header text written back as mail: Korean (any 8-bit text) as RFC 2047 encoded words.
#include <string_view>

#include "cli/filter_options.h"
#include "core/text/text.h"

namespace tavelnor {

// The charset name of the code in mail: utf-8, euc-kr, iso-2022-kr, and x-shift-ks for Shift-KS,
// which has no registered name.
std::string_view MimeCharsetName(FilterCode code);

// A header field "name: value" with its line break, `value` unfolded text in the message's code
// (UTF-8 when `to` is, else KS Code): every run of blank-separated words that holds 8-bit bytes
// becomes encoded words in `to`'s charset (the quotes, brackets and punctuation around the run
// left outside them), each at most 75 characters and holding whole characters, and the field
// is folded at its blanks so that its lines stay short.
Text EncodedHeaderField(std::string_view name, TextView value, FilterCode to, TextView lineBreak);

}  // namespace tavelnor
