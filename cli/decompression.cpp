/*
 * Three decoders over zlib, liblzma and libzstd stand behind one Decode call; CompressionOf picks
 * the kind from the first bytes and DecompressorFor makes the decoder. Each Decode points the
 * library at the caller's input and output, drops from the input what was taken and returns the
 * count made. Between calls, the state is the library's stream and one flag telling whether a
 * stream has ended. Input that stops with a stream still open goes to CutShort, and data the
 * library rejects to Damaged.
 */
#include "cli/decompression.h"
#include "cli/filter_language.h"

#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <new>
#include <string>

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

constexpr TextView kGzipMagic = "\x1F\x8B";
// The size is given because the last byte is NUL, where a view made from the bare literal would
// end. The literal is split because "\xFD7" would read the 7 as another hex digit.
constexpr TextView kXzMagic = TextView("\xFD" "7zXZ\0", 6);
constexpr TextView kZstdMagic = "\x28\xB5\x2F\xFD";

[[noreturn]] void Damaged(Compression compression, std::string_view reason) {
  throw DecompressionError(
      FilterText(FilterMessage::CompressedDamaged, {CompressionName(compression), reason}));
}

[[noreturn]] void CutShort(Compression compression) {
  throw DecompressionError(
      FilterText(FilterMessage::CompressedCutShort, {CompressionName(compression)}));
}

unsigned char* Bytes(TextView input) {
  // zlib by default declares its input pointer without const, though inflate only reads through
  // it.
  return reinterpret_cast<unsigned char*>(const_cast<char*>(input.data()));
}

// zlib counts in unsigned int.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;

class GzipDecompressor final : public Decompressor {
 public:
  GzipDecompressor() {
    // 15 + 16: the window of any gzip stream, with its gzip header and trailer.
    if (inflateInit2(&stream_, 15 + 16) != Z_OK) throw std::bad_alloc();
  }
  ~GzipDecompressor() override { inflateEnd(&stream_); }

  std::size_t Decode(TextView& input, bool inputEnds, char* output, std::size_t room) override {
    std::size_t made = 0;
    while (made < room) {
      // A further stream is begun only when more bytes follow the finished one, so input that ends
      // exactly at a stream's end is not taken for one cut short.
      if (betweenStreams_) {
        if (input.empty()) break;
        inflateReset(&stream_);
        betweenStreams_ = false;
      }
      stream_.next_in = Bytes(input);
      // Input longer than 1 GiB is offered in part, and the loop comes back for the rest.
      stream_.avail_in = static_cast<uInt>(std::min<std::size_t>(input.size(), kMostAtOnce));
      stream_.next_out = reinterpret_cast<unsigned char*>(output + made);
      stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(room - made, kMostAtOnce));
      const uInt inputBefore = stream_.avail_in;
      const uInt roomBefore = stream_.avail_out;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      input.remove_prefix(inputBefore - stream_.avail_in);
      made += roomBefore - stream_.avail_out;
      if (result == Z_STREAM_END) {
        betweenStreams_ = true;
      } else if (result == Z_BUF_ERROR) {
        break;  // every byte given is taken: more are needed
      } else if (result != Z_OK) {
        Damaged(Compression::Gzip, stream_.msg != nullptr ? stream_.msg : "");
      }
    }
    // With the output full, zlib may still hold bytes that need no further input, so the verdict
    // waits for a call that leaves room.
    if (inputEnds && input.empty() && made < room && !betweenStreams_) {
      CutShort(Compression::Gzip);
    }
    return made;
  }

 private:
  z_stream stream_{};
  bool betweenStreams_ = false;
};

class XzDecompressor final : public Decompressor {
 public:
  XzDecompressor() {
    // There is no memory limit. LZMA_CONCATENATED lets the decoder run on past a stream's end, so
    // LZMA_STREAM_END comes only once LZMA_FINISH has been given.
    if (lzma_stream_decoder(&stream_, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK) {
      throw std::bad_alloc();
    }
  }
  ~XzDecompressor() override { lzma_end(&stream_); }

  std::size_t Decode(TextView& input, bool inputEnds, char* output, std::size_t room) override {
    if (ended_) return 0;
    stream_.next_in = Bytes(input);
    stream_.avail_in = input.size();
    stream_.next_out = reinterpret_cast<uint8_t*>(output);
    stream_.avail_out = room;
    const lzma_ret result = lzma_code(&stream_, inputEnds ? LZMA_FINISH : LZMA_RUN);
    // avail_in is what the library left, so 100 bytes given with 30 left removes 70.
    input.remove_prefix(input.size() - stream_.avail_in);
    const std::size_t made = room - stream_.avail_out;
    switch (result) {
      case LZMA_OK:
        // All of the input taken, room left, and still no end: the data stops short of it.
        if (inputEnds && stream_.avail_in == 0 && stream_.avail_out > 0) {
          CutShort(Compression::Xz);
        }
        break;
      case LZMA_STREAM_END: ended_ = true; break;
      case LZMA_BUF_ERROR:
        // No progress was possible; while more input may follow, that only means the next call
        // must bring it.
        if (inputEnds) CutShort(Compression::Xz);
        break;
      case LZMA_MEM_ERROR: throw std::bad_alloc();
      default: Damaged(Compression::Xz, ReasonOf(result));
    }
    return made;
  }

 private:
  static std::string_view ReasonOf(lzma_ret result) {
    switch (result) {
      case LZMA_FORMAT_ERROR: return "not in the xz format";
      case LZMA_OPTIONS_ERROR: return "options this library does not read";
      case LZMA_DATA_ERROR: return "corrupt data";
      case LZMA_UNSUPPORTED_CHECK: return "an integrity check this library does not read";
      default: return "an error of the library";
    }
  }

  lzma_stream stream_ = LZMA_STREAM_INIT;
  bool ended_ = false;
};

class ZstdDecompressor final : public Decompressor {
 public:
  ZstdDecompressor() : stream_(ZSTD_createDStream()) {
    if (stream_ == nullptr) throw std::bad_alloc();
  }
  ~ZstdDecompressor() override { ZSTD_freeDStream(stream_); }

  std::size_t Decode(TextView& input, bool inputEnds, char* output, std::size_t room) override {
    ZSTD_inBuffer in{input.data(), input.size(), 0};
    ZSTD_outBuffer out{output, room, 0};
    // Having taken all the input does not end the loop while a frame is open, as the decoder may
    // still hold output that did not fit before.
    while (out.pos < out.size && !(in.pos == in.size && frameEnded_)) {
      const std::size_t inputBefore = in.pos;
      const std::size_t outputBefore = out.pos;
      const std::size_t result = ZSTD_decompressStream(stream_, &out, &in);
      if (ZSTD_isError(result)) Damaged(Compression::Zstd, ZSTD_getErrorName(result));
      // Zero means a frame is fully decoded and flushed; any other value that is no error means
      // the frame goes on.
      frameEnded_ = result == 0;
      if (in.pos == inputBefore && out.pos == outputBefore) break;  // more input is needed
    }
    input.remove_prefix(in.pos);
    if (inputEnds && input.empty() && out.pos < out.size && !frameEnded_) {
      CutShort(Compression::Zstd);
    }
    return out.pos;
  }

 private:
  ZSTD_DStream* stream_;
  // Starts true, so that empty input makes nothing and is not reported as cut short.
  bool frameEnded_ = true;
};

}  // namespace

Compression CompressionOf(TextView start) {
  if (start.starts_with(kGzipMagic)) return Compression::Gzip;
  if (start.starts_with(kXzMagic)) return Compression::Xz;
  if (start.starts_with(kZstdMagic)) return Compression::Zstd;
  return Compression::None;
}

std::string_view CompressionName(Compression compression) {
  switch (compression) {
    case Compression::None: return "";
    case Compression::Gzip: return "gzip";
    case Compression::Xz: return "xz";
    case Compression::Zstd: return "zstd";
  }
  return "";
}

std::unique_ptr<Decompressor> DecompressorFor(Compression compression) {
  switch (compression) {
    case Compression::Gzip: return std::make_unique<GzipDecompressor>();
    case Compression::Xz: return std::make_unique<XzDecompressor>();
    case Compression::Zstd: return std::make_unique<ZstdDecompressor>();
    case Compression::None: break;
  }
  return nullptr;
}

}  // namespace tavelnor
