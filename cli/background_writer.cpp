#include "cli/background_writer.h"

#include <sys/stat.h>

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
    lock.unlock();
    std::exception_ptr error;
    try {
      WriteWhole(fd_, TextView(buffer.bytes.get(), buffer.size));
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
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
  // A large piece is written in buffers of its own, each while the next is filled.
  for (; bytes.size() > BufferSize; bytes.remove_prefix(BufferSize)) {
    WriteBuffer(bytes.substr(0, BufferSize));
  }
  if (!bytes.empty()) WriteBuffer(bytes);
}

void BackgroundWriter::WriteBuffer(TextView bytes) {
  std::unique_lock lock(mutex_);
  if (error_) std::rethrow_exception(error_);
  changed_.wait(lock, [&] { return pending_ < BufferCount; });
  if (error_) std::rethrow_exception(error_);
  Buffer& buffer = buffers_[next_];
  lock.unlock();
  // The thread writes only the buffers given, so this one is the caller's until it is.
  std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
  buffer.size = bytes.size();
  lock.lock();
  next_ = (next_ + 1) % BufferCount;
  ++pending_;
  changed_.notify_all();
}

void BackgroundWriter::Finish() {
  std::unique_lock lock(mutex_);
  Drain(lock);
}

}  // namespace tavelnor
