/*
 * Keeps one crash copy of the open document per process and finds those that earlier processes
 * left. Keep takes the process's lock, then writes header, escaped path line and bytes to a fresh
 * file and renames it into place; Remove deletes it once it is no longer needed. LeftBehind lists
 * copies whose lock is free, together with temporary files of interrupted saves, and Discard
 * deletes one of them. KeepAtAbruptEnd routes a last Keep through atexit, using a file-level
 * pointer to the object.
 */
#include "platform/posix/posix_recovery_copies.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/posix/file_replace.h"
#include "platform/posix/posix_file_system.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view CopyHeader = "tavelnor recovery copy 1\n";
constexpr std::string_view CopyExtension = ".recovery";
constexpr std::string_view LockExtension = ".lock";

// An atexit handler takes no argument, so the object reaches it through this pointer. The
// destructor clears it, because the handler stays registered after the object is gone.
PosixRecoveryCopies* abruptEndKeeper = nullptr;

// The document's path on one line: a percent sign and a line break are escaped.
std::string EscapedLine(const std::string& path) {
  // The percent sign has to be escaped too, or a path that really contains "%0A" would come back
  // with a line break. It is written as "%250A" and read back as "%0A".
  std::string line;
  for (const char c : path) {
    if (c == '%') {
      line += "%25";
    } else if (c == '\n') {
      line += "%0A";
    } else {
      line += c;
    }
  }
  return line + "\n";
}

std::string Unescaped(std::string_view line) {
  std::string path;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line.substr(i, 3) == "%25") {
      path += '%';
      // With the loop's own step this passes all three characters, so a decoded percent sign is
      // not read again as the start of another escape.
      i += 2;
    } else if (line.substr(i, 3) == "%0A") {
      path += '\n';
      i += 2;
    } else {
      path += line[i];
    }
  }
  return path;
}

std::optional<LeftRecoveryCopy> ReadCopy(const fs::path& file) {
  const std::optional<Text> contents = ReadFileIfPresent(file);
  if (!contents || !contents->starts_with(CopyHeader)) return std::nullopt;
  // The header ends in a line break itself, so the search starts behind it. The escaped path
  // contains none, so the first one found ends the path, and whatever follows is document bytes,
  // line breaks included.
  const std::size_t lineEnd = contents->find('\n', CopyHeader.size());
  if (lineEnd == Text::npos) return std::nullopt;
  return LeftRecoveryCopy{
      .file = file.string(),
      .document = Unescaped(std::string_view(*contents).substr(
          CopyHeader.size(), lineEnd - CopyHeader.size())),
      .bytes = contents->substr(lineEnd + 1)};
}

// Whether a run holds the lock `lockFile`: a copy whose lock is held belongs to a run alive.
bool HeldByARun(const fs::path& lockFile) {
  // Opened without O_CREAT: a lock file that is gone counts as free and is not made anew by
  // asking.
  const int descriptor = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  // LOCK_NB makes the call fail at once instead of waiting for the other run to end. A lock won
  // here is only a probe and goes with the close below.
  const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
  ::close(descriptor);
  return held;
}

bool OwnedByTheUser(const fs::path& file) {
  struct stat status {};
  // lstat looks at the entry itself, so a symbolic link fails the regular file test, and a file
  // with a second hard link is passed over as well.
  return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid() && status.st_nlink == 1;
}

// The temporary files of saves cut short in `folder`: "<prefix><number>" after any name.
void AddCutShortSaves(const fs::path& folder, const std::string& document,
                      std::vector<LeftRecoveryCopy>& left) {
  std::error_code error;
  // With the error argument, a folder that cannot be opened gives an empty loop rather than an
  // exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t prefix = name.find(TemporaryFilePrefix);
    if (prefix == std::string::npos || !OwnedByTheUser(entry.path())) continue;
    const std::optional<Text> bytes = ReadFileIfPresent(entry.path());
    if (!bytes) continue;
    // A name that starts with the prefix says nothing of its owner, so the caller's document
    // stands; otherwise the part before the prefix is taken.
    std::string owner = document;
    if (prefix > 0) owner = name.substr(0, prefix);  // one kept apart in the state folder
    left.push_back({.file = entry.path().string(), .document = owner, .bytes = *bytes,
                    .ofCutShortSave = true});
  }
}

}  // namespace

void KeepCopyAtAbruptEnd() {
  PosixRecoveryCopies* keeper = abruptEndKeeper;
  if (keeper == nullptr || !keeper->abruptEndCopy_) return;
  // The function may return nothing, in which case no copy is written and an earlier one stays as
  // it was.
  if (const std::optional<RecoveryCopy> copy = keeper->abruptEndCopy_()) keeper->Keep(*copy);
}

PosixRecoveryCopies::PosixRecoveryCopies(std::string folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  // Only the names are made here, such as "run-4321.recovery" for process 4321; the disk is first
  // touched by Keep. The member is read because the parameter has been moved from.
  const std::string run = folder_ + "run-" + std::to_string(::getpid());
  copyFile_ = run + std::string(CopyExtension);
  lockFile_ = run + std::string(LockExtension);
}

PosixRecoveryCopies::~PosixRecoveryCopies() {
  if (abruptEndKeeper == this) abruptEndKeeper = nullptr;
  if (lock_ >= 0) {
    // A copy still kept stays for the next start, found by its lock being free.
    if (!lastKept_) ::unlink(lockFile_.c_str());
    ::close(lock_);
  }
}

bool PosixRecoveryCopies::OpenLock() {
  if (lock_ >= 0) return true;
  // A failure here needs no handling of its own: without the folder, the open below fails and Keep
  // returns false.
  std::error_code ignored;
  fs::create_directories(folder_, ignored);
  ::chmod(folder_.c_str(), 0700);
  // O_CLOEXEC keeps the descriptor out of programs started by this one, which would otherwise hold
  // the lock on after this run's end.
  lock_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_ < 0) return false;
  return ::flock(lock_, LOCK_EX | LOCK_NB) == 0;
}

bool PosixRecoveryCopies::Keep(const RecoveryCopy& copy) {
  if (folder_.empty() || !OpenLock()) return false;
  // An unchanged document costs no disk write, so Keep may be called repeatedly.
  if (lastKept_ && lastKept_->document == copy.document && lastKept_->bytes == copy.bytes) {
    return true;
  }
  Text contents(CopyHeader);
  contents += EscapedLine(copy.document);
  contents += copy.bytes;
  // The rename swaps the whole file in, so a failed write leaves the previous copy in place.
  // LeftBehind passes over a leftover ".new", as its extension is not ".recovery".
  const std::string fresh = copyFile_ + ".new";
  ::unlink(fresh.c_str());
  SaveSystemCalls calls;
  std::FILE* out = calls.CreateNew(fresh);
  if (out == nullptr) return false;
  if (!WriteAndClose(out, contents, calls) || std::rename(fresh.c_str(), copyFile_.c_str()) != 0) {
    ::unlink(fresh.c_str());
    return false;
  }
  // Set only after the rename, so that a failed Keep is tried again with the same text.
  lastKept_ = copy;
  return true;
}

void PosixRecoveryCopies::Remove() {
  // Forgetting the copy also tells the destructor that the lock file may go.
  if (!lastKept_) return;
  ::unlink(copyFile_.c_str());
  lastKept_.reset();
}

std::vector<LeftRecoveryCopy> PosixRecoveryCopies::LeftBehind() {
  std::vector<LeftRecoveryCopy> left;
  if (folder_.empty()) return left;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    const fs::path& file = entry.path();
    // This run's own copy is skipped by name, before any lock is looked at.
    if (file.extension() != CopyExtension || file == copyFile_ || !OwnedByTheUser(file)) continue;
    fs::path lock = file;
    lock.replace_extension(LockExtension);
    if (HeldByARun(lock)) continue;
    std::optional<LeftRecoveryCopy> copy = ReadCopy(file);
    if (!copy) continue;
    // A save cut short left its temporary file beside the document.
    if (!copy->document.empty()) {
      // Must run before the move below, which empties the copy's document path.
      AddCutShortSaves(fs::path(copy->document).parent_path(), copy->document, left);
    }
    left.push_back(std::move(*copy));
  }
  // The state folder can hold temporary files too; those without a name before the prefix get an
  // empty document.
  AddCutShortSaves(folder_, "", left);
  return left;
}

void PosixRecoveryCopies::Discard(const LeftRecoveryCopy& copy) {
  ::unlink(copy.file.c_str());
  // A temporary file of a save has no lock file beside it.
  if (copy.ofCutShortSave) return;
  fs::path lock = copy.file;
  lock.replace_extension(LockExtension);
  ::unlink(lock.c_str());
}

void PosixRecoveryCopies::KeepAtAbruptEnd(std::function<std::optional<RecoveryCopy>()> copy) {
  abruptEndCopy_ = std::move(copy);
  if (abruptEndKeeper == nullptr) {
    // A static local is initialised once, so the handler is registered a single time however many
    // objects come and go.
    static const bool registered = std::atexit(KeepCopyAtAbruptEnd) == 0;
    (void)registered;
  }
  abruptEndKeeper = this;
}

}  // namespace tavelnor
