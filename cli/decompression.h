#pragma once
// Folders kept compressed, as archives of old mail often are: gzip, xz and zstd, each known by
// the bytes it begins with and read through its own library.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "core/text/text.h"

namespace tavelnor {

enum class Compression { None, Gzip, Xz, Zstd };

// The longest start that CompressionOf needs to tell them apart.
inline constexpr std::size_t CompressionMagicSize = 6;

// The compression that bytes beginning with `start` are in, by their magic bytes.
Compression CompressionOf(TextView start);

// The library's name for it, as reports name it.
std::string_view CompressionName(Compression compression);

// Compressed data that cannot be read back; what() says why.
class DecompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One compressed stream, or several one after another (as `cat a.gz b.gz` makes), decoded as
// it comes.
class Decompressor {
 public:
  virtual ~Decompressor() = default;
  // Decodes from `input`, removing from it what was taken, into at most `room` bytes of
  // `output`, and gives how many were made. `inputEnds` says that no input follows `input`.
  // Throws DecompressionError for damaged data, and for data that ends inside a stream.
  virtual std::size_t Decode(TextView& input, bool inputEnds, char* output,
                             std::size_t room) = 0;
};

// A decoder of `compression`, which is not Compression::None.
std::unique_ptr<Decompressor> DecompressorFor(Compression compression);

}  // namespace tavelnor
