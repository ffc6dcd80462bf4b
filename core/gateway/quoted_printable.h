#pragma once
#include <optional>
#include <span>

#include "core/text/growing_text.h"
#include "core/text/text.h"

namespace tavelnor {

// Decodes =XX and removes soft line breaks (= CR LF). Nothing when the text is not
// Quoted-Printable: when it holds a double-byte character, or an "=" that has two characters
// after it which are neither two upper-case hexadecimal digits nor CR LF. The text is checked
// and decoded in one pass, into a new text that is never longer.
std::optional<Text> DecodeQuotedPrintable(TextView text);

// The same in the text's own bytes.
std::optional<Text> DecodeQuotedPrintable(Text&& text);

// The same given to `take` in pieces, one after another, from one reused buffer, until it asks
// for no more. False when the text is not Quoted-Printable, after the pieces before the place
// that shows it.
bool DecodeQuotedPrintable(TextView text, const PieceTaker& take);

// What a look at a text finds without decoding it: whether DecodeQuotedPrintable takes it, and
// whether the decoded text may hold ESC or SO (false only where it holds neither).
struct QuotedPrintableCheck {
  bool isQuotedPrintable = true;
  bool mayDecodeToShifts = false;
};
QuotedPrintableCheck CheckQuotedPrintable(TextView text);

// The ways this machine can decode, the plain one first, the fastest last (the forms above take
// that one): the plain way gathers the bytes of a block one by one, the other by SSSE3
// shuffles. The forms that take a way are for the tests and fuzzers that hold each to the rule.
enum class QuotedPrintablePath { Plain, Ssse3 };
std::span<const QuotedPrintablePath> QuotedPrintablePaths();
std::optional<Text> DecodeQuotedPrintable(QuotedPrintablePath path, TextView text);
std::optional<Text> DecodeQuotedPrintable(QuotedPrintablePath path, Text&& text);
bool DecodeQuotedPrintable(QuotedPrintablePath path, TextView text, const PieceTaker& take);

}  // namespace tavelnor
