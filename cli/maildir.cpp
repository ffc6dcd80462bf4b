/*
 * Reads and writes mail folders that hold one file per message. The reader lists and sorts the
 * file names once, when it is made, and opens a message's file only when Next reaches it. The
 * writer readies the folder first and keeps a descriptor of it, relative to which Write creates,
 * renames and removes files. A message that brings a place keeps it; for others the name is made
 * from the clock and the flags from the header. Finish comes last and sends what was written to
 * disk.
 */
#include "cli/maildir.h"
#include "cli/filter_language.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <system_error>
#include <tuple>
#include <utility>

#include "cli/byte_io.h"
#include "cli/mbox_writer.h"
#include "core/messages/messages.h"

namespace tavelnor {
namespace {

const char* NameOf(MaildirSubfolder subfolder) {
  return subfolder == MaildirSubfolder::Cur ? "cur" : "new";
}

std::string Reason(int error) { return std::generic_category().message(error); }

// Follows symbolic links, so a link to a directory counts; a path that cannot be examined counts
// as no folder.
bool IsFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The message files of one subfolder, added to `places`.
void ListSubfolder(const std::string& folder, MaildirSubfolder subfolder,
                   std::vector<MaildirPlace>& places) {
  const std::string path = folder + "/" + NameOf(subfolder);
  DIR* const listing = opendir(path.c_str());
  if (listing == nullptr) {
    throw FolderReadError(std::string(NameOf(subfolder)) + ": " + Reason(errno));
  }
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    bool file = entry->d_type == DT_REG;
    // Some file systems leave the type unknown, and a link says nothing of its target. Both are
    // looked up with links followed, so a link to a regular file is listed too.
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat status {};
      file = fstatat(dirfd(listing), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
    }
    if (file) places.push_back({.name = entry->d_name, .subfolder = subfolder});
  }
  closedir(listing);
}

// The name a host is known by in unique names, "/" and ":" written as octal escapes.
std::string HostPart() {
  char host[256] = {};
  // The last byte stays zero, so a name cut to fit the array still ends.
  if (gethostname(host, sizeof host - 1) != 0 || host[0] == '\0') return "localhost";
  std::string part;
  for (const char* at = host; *at != '\0'; ++at) {
    // A "/" would split the file name into a path, and Write takes the first ":" for the start of
    // the flags. A host "a:b" becomes "a\072b".
    if (*at == '/') part += "\\057";
    else if (*at == ':') part += "\\072";
    else part += *at;
  }
  return part;
}

// Only `text` is folded to lower case, and only its ASCII letters, so `prefix` must be given in
// lower case.
bool StartsCaseless(TextView text, TextView prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t at = 0; at < prefix.size(); ++at) {
    const char c = text[at];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[at]) return false;
  }
  return true;
}

}  // namespace

bool IsMaildir(const std::string& folder) {
  return IsFolder(folder + "/cur") && IsFolder(folder + "/new");
}

MaildirReader::MaildirReader(std::string folder) : folder_(std::move(folder)) {
  if (!IsMaildir(folder_)) throw FolderReadError(FilterText(FilterMessage::NotAMaildir));
  for (const MaildirSubfolder subfolder : {MaildirSubfolder::Cur, MaildirSubfolder::New}) {
    ListSubfolder(folder_, subfolder, places_);
  }
  // Directory order is arbitrary, so sorting makes the order repeatable. Names compare as bytes,
  // "10.x" before "9.x"; the subfolder decides only between equal names.
  std::sort(places_.begin(), places_.end(), [](const MaildirPlace& one, const MaildirPlace& other) {
    return std::tie(one.name, one.subfolder) < std::tie(other.name, other.subfolder);
  });
}

std::optional<FolderMessage> MaildirReader::Next() {
  if (next_ == places_.size()) return std::nullopt;
  // The position moves on before the file is read, so a call after a failure goes to the next
  // message.
  const MaildirPlace& place = places_[next_++];
  const std::string name = std::string(NameOf(place.subfolder)) + "/" + place.name;
  FolderMessage message;
  try {
    const InputFile file(folder_ + "/" + name);
    struct stat status {};
    if (fstat(file.fd(), &status) != 0) ThrowLastSystemError();
    message.fromLine = MadeFromLine(status.st_mtim.tv_sec);
    message.message = ReadWhole(file.fd());
  } catch (const std::system_error& error) {
    throw FolderReadError(name + ": " + error.code().message());
  }
  message.place = place;
  return message;
}

// Without any known status letter the message goes to new/ under the bare name. "Status: RO" with
// "X-Status: AF" gathers S, R and F, which gives cur/ and the suffix ":2,FRS". "Status: O" alone
// gives cur/ and an empty flag list, ":2,".
MaildirPlace MaildirPlaceOf(TextView message, std::string uniqueName) {
  bool seen = false;
  std::string flags;
  for (std::size_t start = 0; start < message.size();) {
    // A last line without a line break ends at the end of the message; `start` then passes the
    // size and the loop stops.
    const std::size_t end = std::min(message.find('\n', start), message.size());
    TextView line = message.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) break;  // the header ends
    // `letters` and `maildirFlags` are matched by position and must be equally long. A "-" marks a
    // letter that shows the message was seen by a mail program but has no flag.
    const auto take = [&](TextView field, TextView letters, TextView maildirFlags) {
      if (!StartsCaseless(line, field)) return;
      for (const char letter : line.substr(field.size())) {
        const std::size_t index = letters.find(letter);
        // Skips the space after the colon and unknown letters.
        if (index == TextView::npos) continue;
        seen = true;
        const char flag = maildirFlags[index];
        if (flag != '-' && flags.find(flag) == std::string::npos) flags += flag;
      }
    };
    take("status:", "RO", "S-");
    take("x-status:", "AFD", "RFT");
    start = end + 1;
  }
  if (!seen) return {.name = std::move(uniqueName), .subfolder = MaildirSubfolder::New};
  // Flags stand in ASCII order in a Maildir name, whatever order the fields gave them in.
  std::sort(flags.begin(), flags.end());
  return {.name = std::move(uniqueName) + ":2," + flags, .subfolder = MaildirSubfolder::Cur};
}

MaildirWriter::MaildirWriter(std::string folder) : folder_(std::move(folder)), host_(HostPart()) {
  // Makes one level only: a missing parent is an error. A file of this name passes here and fails
  // at opendir below.
  if (mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
    throw CannotWriteTo(folder_, Reason(errno));
  }
  if (!IsMaildir(folder_)) {
    // A folder of something else is not made into a Maildir.
    DIR* const listing = opendir(folder_.c_str());
    if (listing == nullptr) throw CannotWriteTo(folder_, Reason(errno));
    bool empty = true;
    while (const dirent* entry = readdir(listing)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") empty = false;
    }
    closedir(listing);
    if (!empty) throw CannotWriteTo(folder_, FilterText(FilterMessage::IntoNotAMaildir));
  }
  // Also adds a missing tmp/ to an existing Maildir, since IsMaildir looks only for cur/ and new/.
  for (const char* subfolder : {"tmp", "cur", "new"}) {
    const std::string path = folder_ + "/" + subfolder;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) throw CannotWriteTo(path, Reason(errno));
  }
  // Opened last, because a constructor that throws runs no destructor to close it.
  folderFd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) throw CannotWriteTo(folder_, Reason(errno));
}

MaildirWriter::~MaildirWriter() {
  if (folderFd_ >= 0) close(folderFd_);
}

// A name no other message has: the time, this process and its count of messages, the host.
MaildirPlace MaildirWriter::NewPlace(TextView message) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // At 1700000000.123456789 s, process 42 names its first message "1700000000.M123456P42Q1." and
  // the host. The count keeps apart messages made within one microsecond.
  std::string name = std::to_string(now.tv_sec) + ".M" + std::to_string(now.tv_nsec / 1000) +
                     "P" + std::to_string(getpid()) + "Q" + std::to_string(++written_) + "." +
                     host_;
  return MaildirPlaceOf(message, std::move(name));
}

void MaildirWriter::Write(const FolderMessage& source, TextView text) {
  const MaildirPlace place = source.place ? *source.place : NewPlace(source.message);
  // The flags are left off in tmp/: "1.a:2,S" is written as tmp/1.a and then becomes cur/1.a:2,S.
  // A name without ":" is used whole.
  const std::string temporary = "tmp/" + place.name.substr(0, place.name.find(':'));
  const std::string target = std::string(NameOf(place.subfolder)) + "/" + place.name;
  // Always throws, so the code after a call to it runs only on success.
  const auto fail = [this](const std::string& name, std::string_view reason) {
    throw CannotWriteTo(folder_ + "/" + name, reason);
  };
  // O_EXCL refuses a temporary file that is already there. That file is not this call's, so the
  // failure below leaves it in place.
  const int fd = openat(folderFd_, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) fail(temporary, Reason(errno));
  try {
    WriteWhole(fd, text);
  } catch (const std::system_error& error) {
    close(fd);
    unlinkat(folderFd_, temporary.c_str(), 0);
    fail(temporary, error.code().message());
  }
  // Some file systems report a failed write only at close, so the message is not renamed into
  // place before this succeeds.
  if (close(fd) != 0) {
    const int error = errno;
    unlinkat(folderFd_, temporary.c_str(), 0);
    fail(temporary, Reason(error));
  }
  // Never over a message that is there; a file system without the kernel's no-replace rename
  // gets the link and unlink of the first Maildirs, which refuse it the same way.
  int renamed = renameat2(folderFd_, temporary.c_str(), folderFd_, target.c_str(), RENAME_NOREPLACE);
  // EINVAL is a file system without the flag, ENOSYS a kernel without the call. Other errors, a
  // taken name among them, go straight to the report.
  if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
    renamed = linkat(folderFd_, temporary.c_str(), folderFd_, target.c_str(), 0);
    if (renamed == 0) unlinkat(folderFd_, temporary.c_str(), 0);
  }
  if (renamed != 0) {
    // Saved first, since unlinkat may change errno.
    const int error = errno;
    unlinkat(folderFd_, temporary.c_str(), 0);
    fail(target, error == EEXIST ? FilterText(FilterMessage::IntoNameTaken) : Reason(error));
  }
}

// One sync of the whole file system that holds the folder, in place of one per message.
void MaildirWriter::Finish() {
  if (syncfs(folderFd_) != 0) throw CannotWriteTo(folder_, Reason(errno));
}

}  // namespace tavelnor
