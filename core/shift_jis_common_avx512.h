#pragma once
// The common characters of the Shift-JIS conversion, converted 64 bytes at a time with AVX-512
// on processors that have its byte permutes and byte compression (byte_vectors::Widest::Avx512).
#include <cstddef>

#include "core/conv_table.h"

namespace tavelnor {

// Where a stretch of common characters stopped, and what it wrote.
struct CommonStretch {
  // How many bytes of the text it took: it stops before the first character that is none of
  // the common ones, or after its last block and the second byte of a pair that block ends in.
  std::size_t taken;
  // Where its output ends, and where the output's last character begins; nullptr when it took
  // nothing.
  char* end;
  char* last;
  // It wrote NotAvailableMark.
  bool notAvailable;
};

// How far past a block's start the stretch reads.
inline constexpr std::size_t CommonStretchReach = 64 + 2;

// Converts the characters of `blocks` blocks of 64 bytes from `first`, which is the start of a
// character, with the table's `entries`, writing at `room`: each character of 0x80 or more by
// its entry, a voicing mark merged with the character before it when that is a listed kana or
// else standalone, and the bytes below 0x80 as they are. The characters it leaves to the
// general way stop it: an entry of size 0 that is no voicing mark, and a voicing mark at
// `first`, whose character before it is not in the stretch. It reads CommonStretchReach bytes
// from each block's start, and `room` must hold twice the blocks' bytes and 64 more.
CommonStretch ConvertCommonCharactersAvx512(const char* first, std::size_t blocks,
                                            const ConvTable::Entry* entries, char* room);

}  // namespace tavelnor
