/*
 * Reads a folder from a descriptor it does not own, either by range with pread or from the
 * descriptor's own position. Without a range, the first Read calls Start, which picks a
 * decompressor by the leading bytes; later calls decode from compressed_ or pass the file's bytes
 * on. ReadFile sets fileEnded_, on which both decoding and the end of reading depend.
 */
#include "cli/folder_bytes.h"
#include "cli/filter_language.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

constexpr std::size_t kCompressedBlockSize = std::size_t{1} << 18;

}  // namespace

FolderBytes::FolderBytes(int fd) : fd_(fd) {
  struct stat status {};
  if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) startStatus_ = status;
}

FolderBytes::FolderBytes(int fd, FolderRange range) : FolderBytes(fd) {
  range_ = range;
  rangeBegin_ = range.begin;
  // Keeps Read from calling Start, so no decompressor is made and compressed_ stays empty.
  started_ = true;
}

std::optional<std::uint64_t> FolderBytes::FileOffsetOf(std::uint64_t offset) const {
  if (!range_) return std::nullopt;
  // Uses rangeBegin_, since range_->begin moves with each read: for a range from 1000, offset 24
  // is byte 1024 of the file.
  return rangeBegin_ + offset;
}

Text FolderBytes::ReadAgain(FolderRange range) const {
  Text bytes(range.end - range.begin, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = pread(fd_, bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(range.begin + done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FolderReadError(std::generic_category().message(errno));
    // The range was there earlier, so an end of file inside it means the file has shrunk.
    if (count == 0) throw FolderReadError(FilterText(FilterMessage::InputCutShort));
    done += static_cast<std::size_t>(count);
  }
  return bytes;
}

FolderBytes::~FolderBytes() = default;

std::size_t FolderBytes::ReadFile(char* buffer, std::size_t room) {
  if (fileEnded_) return 0;
  if (range_) room = std::min<std::uint64_t>(room, range_->end - range_->begin);
  for (;;) {
    const ssize_t count = range_ ? pread(fd_, buffer, room, static_cast<off_t>(range_->begin))
                                 : read(fd_, buffer, room);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw FolderReadError(std::generic_category().message(errno));
    if (count == 0) fileEnded_ = true;
    // Once begin reaches end, room becomes 0, pread gives 0 and fileEnded_ is set.
    if (range_) range_->begin += static_cast<std::uint64_t>(count);
    return static_cast<std::size_t>(count);
  }
}

// The first bytes tell whether the folder is compressed; they are kept to be decoded or given
// as they came.
void FolderBytes::Start() {
  started_ = true;
  compressed_.resize(kCompressedBlockSize);
  std::size_t used = 0;
  // A pipe may give fewer bytes than the magic needs in one read, so reading goes on until there
  // are enough or the input ends.
  while (used < CompressionMagicSize && !fileEnded_) {
    used += ReadFile(compressed_.data() + used, compressed_.size() - used);
  }
  compressed_.resize(used);
  compression_ = CompressionOf(compressed_);
  if (compression_ != Compression::None) decompressor_ = DecompressorFor(compression_);
}

std::size_t FolderBytes::Read(char* buffer, std::size_t room) {
  if (!started_) Start();
  // Without this, a zero-size read would look like the end of the file to ReadFile.
  if (room == 0) return 0;
  if (decompressor_ == nullptr) {
    // The bytes read to tell the compression go first.
    if (compressedStart_ < compressed_.size()) {
      const std::size_t count = std::min(room, compressed_.size() - compressedStart_);
      std::memcpy(buffer, compressed_.data() + compressedStart_, count);
      compressedStart_ += count;
      return count;
    }
    return ReadFile(buffer, room);
  }
  for (;;) {
    // Refills only when every held byte is decoded, as the block is overwritten.
    if (compressedStart_ == compressed_.size() && !fileEnded_) {
      compressed_.resize(kCompressedBlockSize);
      compressed_.resize(ReadFile(compressed_.data(), compressed_.size()));
      compressedStart_ = 0;
    }
    TextView input = TextView(compressed_).substr(compressedStart_);
    const std::size_t inputSize = input.size();
    std::size_t made = 0;
    try {
      made = decompressor_->Decode(input, fileEnded_, buffer, room);
    } catch (const DecompressionError& error) {
      throw FolderReadError(error.what());
    }
    compressedStart_ += inputSize - input.size();
    // Nothing made and nothing taken with input left would repeat forever, so it is an error.
    if (made == 0 && inputSize == input.size() && !input.empty()) {
      throw FolderReadError(FilterText(FilterMessage::CompressedTrailingBytes,
                                       {CompressionName(compression_)}));
    }
    // Input taken without output goes round again, because returning 0 would tell the caller that
    // the folder has ended.
    if (made > 0 || (fileEnded_ && compressedStart_ == compressed_.size())) return made;
  }
}

InputChange FolderBytes::Change() const {
  struct stat status {};
  if (!startStatus_ || fstat(fd_, &status) != 0) return InputChange::None;
  return FileChangeSince(*startStatus_, status);
}

}  // namespace tavelnor
