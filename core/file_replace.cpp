/*
 * Reads a whole file into memory, and replaces one by writing a temporary file beside it and
 * renaming that over the target. The target is untouched until the rename, which comes only after
 * writing, flushing and closing have all succeeded. The creating, writing, flushing and renaming
 * go through the caller's FileReplaceCalls, and their failures are told by errno, so errno is
 * cleared before them and saved before any cleanup.
 */
#include "core/file_replace.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/messages.h"

namespace tavelnor {
namespace {

constexpr int TemporaryNameAttempts = 16;

// The file a replacement writes: the one a symbolic link names, else `file` itself.
std::filesystem::path ResolvedTarget(const std::filesystem::path& file) {
  std::error_code error;
  // Renaming onto a symbolic link would replace the link itself, so it is resolved first. A file
  // that does not exist yet cannot be resolved and is used as given.
  std::filesystem::path resolved = std::filesystem::canonical(file, error);
  return error ? file : resolved;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as "a.txt" has no parent path; "." keeps its temporary file in the same
  // folder, since a rename cannot cross file systems.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// A name in `folder` that no file has yet; created exclusively, so nothing else's file is
// ever opened or replaced by it.
std::FILE* CreateTemporaryIn(const std::filesystem::path& folder, FileReplaceCalls& calls,
                             std::filesystem::path& temporary) {
  std::random_device entropy;
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = folder / (".tavelnor-" + std::to_string(entropy()));
    if (std::FILE* out = calls.CreateNew(temporary)) return out;
    // Only a name collision is worth another random name; after the last attempt errno is still
    // EEXIST for the caller to report.
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// The errno a failed call left; a call that failed without naming a reason counts as an
// input/output error.
int FailureError() { return errno != 0 ? errno : EIO; }

}  // namespace

std::optional<Text> ReadFileIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Tested before `error`, which may be set for a missing file too.
  if (status.type() == std::filesystem::file_type::not_found) return Text();
  if (error || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Text contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return contents;
}

std::FILE* FileReplaceCalls::CreateNew(const std::filesystem::path& file) {
  return std::fopen(file.c_str(), "wbx");
}

std::size_t FileReplaceCalls::Write(std::FILE* file, const void* bytes, std::size_t count) {
  return std::fwrite(bytes, 1, count, file);
}

int FileReplaceCalls::Flush(std::FILE* file) { return std::fflush(file); }

int FileReplaceCalls::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str());
}

void FileReplaceCalls::FlushFolder(const std::filesystem::path&) {}

FileReplaceCalls& StandardFileReplaceCalls() {
  static FileReplaceCalls calls;
  return calls;
}

FileReplaceOutcome ReplaceFile(const std::filesystem::path& file, TextView contents,
                               FileReplaceCalls& calls) {
  const std::filesystem::path target = ResolvedTarget(file);
  const std::filesystem::path folder = FolderOf(target);
  std::error_code error;
  const std::filesystem::file_status old = std::filesystem::status(target, error);

  errno = 0;
  std::filesystem::path temporary;
  std::FILE* out = CreateTemporaryIn(folder, calls, temporary);
  if (out == nullptr) return {messages::ReplaceCannotCreate, FailureError()};

  // The outcome is built first because closing and removing can change errno.
  const auto fail = [&](std::string_view step) {
    const FileReplaceOutcome failure{step, FailureError()};
    if (out != nullptr) std::fclose(out);
    std::filesystem::remove(temporary, error);
    return failure;
  };

  // A file system without permission bits refuses this; the new file keeps its default.
  if (std::filesystem::exists(old)) {
    std::filesystem::permissions(temporary, old.permissions(), error);
  }
  // Setting the permissions may have left a stale errno.
  errno = 0;
  if (calls.Write(out, contents.data(), contents.size()) != contents.size()) {
    return fail(messages::ReplaceCannotWrite);
  }
  if (calls.Flush(out) != 0) return fail(messages::ReplaceCannotWrite);
  const int closed = std::fclose(out);
  // Keeps `fail` from closing the stream a second time, even when fclose itself failed.
  out = nullptr;
  if (closed != 0) return fail(messages::ReplaceCannotWrite);
  if (calls.Rename(temporary, target) != 0) return fail(messages::ReplaceCannotRename);
  calls.FlushFolder(folder);
  return {};
}

}  // namespace tavelnor
