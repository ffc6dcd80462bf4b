#pragma once
// The byte work of ISO-2022-KR in both directions, the shift state running on from one call to
// the next, so that a text can be taken a block at a time. Each step has a plain form, which
// runs anywhere, and an SSSE3 form, which shuffles the shift bytes in or out of sixteen bytes at
// once: in mail the state changes every few bytes, and a loop that stops at each change runs at
// a fraction of the speed.
#include <cstddef>
#include <span>

#include "core/text/text.h"

namespace tavelnor::iso_shifts {

enum class ShiftPath { Plain, Ssse3 };

// The paths this machine can run, the plain one first, the fastest last.
std::span<const ShiftPath> AvailablePaths();

// KS Code bytes to ISO-2022-KR bytes, without the designator line: SO before a byte 0x80 or
// more that follows a lower byte (or starts the text outside a section), SI before a byte below
// 0x80 that follows a higher one, and every byte with its high bit cleared. `shifted` is the
// state before the text and becomes the state after it. `out` has room for twice the text's
// size. Returns the count written.
std::size_t EncodeShifts(TextView ks, bool& shifted, char* out);
std::size_t EncodeShifts(ShiftPath path, TextView ks, bool& shifted, char* out);

// ISO-2022-KR bytes to KS Code, without regard to designators: SO outside a section and SI
// inside one change the state and are dropped; inside a section the bytes 0x21-0x7E gain their
// high bit; every other byte stays as it is. `shifted` as above. `out` may be the text's own
// first byte, or any place with room for the text's size that does not lie after it inside the
// text: no byte is written ahead of the bytes still to be read. Returns the count written.
std::size_t DecodeShifts(TextView iso, bool& shifted, char* out);
std::size_t DecodeShifts(ShiftPath path, TextView iso, bool& shifted, char* out);

}  // namespace tavelnor::iso_shifts
