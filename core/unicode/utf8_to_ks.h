#pragma once
#include <cstddef>
#include <optional>

#include "core/text/text.h"

namespace tavelnor {

// UTF-8 text to KS Code by the Hangul branch of the rule of Unicode text: ASCII as itself, every
// character KS X 1001 holds as its KS pair, any other as "?". The KS Code is given to `write`
// in pieces of up to about a megabyte, each ending on a character; the text is never decoded
// into a string of characters. Gives the count of characters that became "?", or nothing when
// the text is not strictly valid UTF-8 (an overlong form, a surrogate, a byte that starts or
// continues no character). With AVX2 the text is checked whole first and nothing is given of a
// text refused; otherwise it is checked as it is converted, and the pieces before the fault may
// have been given. A byte order mark is a character like any other.
std::optional<std::size_t> ConvertUtf8ToKs(TextView utf8, const TextSink& write);

// How a long text is cut and converted on several threads: pieces of about `pieceSize` bytes
// (cut before a character), on up to `threads` threads (no more than the processor runs).
struct ThreadedPieces {
  std::size_t pieceSize = std::size_t{1} << 20;
  unsigned threads = 8;
};

// The same on several threads, the pieces' KS Code given in the text's order as it is ready,
// with no more than two pieces a thread held at a time; a text shorter than two pieces on this
// thread alone. As there, pieces before a byte that is no UTF-8 may have been given.
std::optional<std::size_t> ConvertUtf8ToKsOnThreads(TextView utf8, const TextSink& write,
                                                    ThreadedPieces work = {});

struct UnicodeBytes;

// The same into one text, which the text is read as it reads into: none when it is not
// strictly valid UTF-8.
std::optional<UnicodeBytes> ConvertUtf8TextToKs(TextView utf8);

// Whether strictly valid UTF-8 text holds a Hangul syllable (U+AC00-U+D7A3) or jamo
// (U+1100-U+11FF, U+3130-U+318F), the text the Hangul branch is chosen for; it stops at the
// first. For any other text the answer tells nothing.
bool Utf8HoldsHangul(TextView utf8);

// Whether strictly valid UTF-8 text holds a character past ASCII that its KS Code keeps as a
// byte of 0x80 or more (a KS pair), rather than "?"; it stops at the first. For any other text
// the answer tells nothing.
bool Utf8HoldsKsCharacter(TextView utf8);

}  // namespace tavelnor
