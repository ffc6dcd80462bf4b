/*
 * Passes a ring of buffers from one producing caller to one writing thread under a single mutex
 * and condition variable. Write fills the buffer at next_ and hands it over when full; WriteInTurn
 * takes buffers at written_ in the same order. pending_ counts those in between and tells both
 * sides when to wait. A failed write is kept in error_ and rethrown in the caller's thread.
 */
#include "cli/background_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "cli/byte_io.h"

namespace tavelnor {

bool BackgroundWriter::PaysFor(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode));
}

BackgroundWriter::BackgroundWriter(int fd) : fd_(fd), buffers_(BufferCount) {
  for (Buffer& buffer : buffers_) buffer.bytes.reset(new char[BufferSize]);
  thread_ = std::thread([this] { WriteInTurn(); });
}

BackgroundWriter::~BackgroundWriter() {
  // The thread returns only when pending_ is 0, so this last partial buffer is written before join
  // ends.
  if (filling_) GiveFilledBuffer();
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return pending_ > 0 || stopping_; });
    if (pending_ == 0) return;
    Buffer& buffer = buffers_[written_];
    // Released for the slow write, so the caller can fill other buffers; pending_ still counts
    // this one, which keeps it from being reused.
    lock.unlock();
    std::exception_ptr error;
    try {
      WriteWhole(fd_, TextView(buffer.bytes.get(), buffer.size));
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    // The first error is kept, and pending_ falls even after a failure, so a waiting caller wakes.
    if (error && !error_) error_ = error;
    written_ = (written_ + 1) % BufferCount;
    --pending_;
    changed_.notify_all();
  }
}

void BackgroundWriter::Drain(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [&] { return pending_ == 0; });
  if (error_) std::rethrow_exception(error_);
}

void BackgroundWriter::Write(TextView bytes) {
  // Pieces are gathered into whole buffers: a piece of any size costs one copy, and each write
  // takes a full buffer.
  while (!bytes.empty()) {
    if (!filling_) TakeFreeBuffer();
    Buffer& buffer = buffers_[next_];
    // With 262000 of 262144 bytes used, a 1000-byte piece puts 144 here and 856 in the next
    // buffer.
    const std::size_t count = std::min(bytes.size(), BufferSize - buffer.size);
    std::memcpy(buffer.bytes.get() + buffer.size, bytes.data(), count);
    buffer.size += count;
    bytes.remove_prefix(count);
    if (buffer.size == BufferSize) GiveFilledBuffer();
  }
}

void BackgroundWriter::TakeFreeBuffer() {
  std::unique_lock lock(mutex_);
  if (error_) std::rethrow_exception(error_);
  changed_.wait(lock, [&] { return pending_ < BufferCount; });
  if (error_) std::rethrow_exception(error_);
  // The thread writes only the buffers given, so this one is the caller's until it is.
  buffers_[next_].size = 0;
  filling_ = true;
}

void BackgroundWriter::GiveFilledBuffer() {
  {
    std::unique_lock lock(mutex_);
    next_ = (next_ + 1) % BufferCount;
    ++pending_;
    filling_ = false;
  }
  changed_.notify_all();
}

void BackgroundWriter::Finish() {
  if (filling_) GiveFilledBuffer();
  std::unique_lock lock(mutex_);
  Drain(lock);
}

}  // namespace tavelnor
