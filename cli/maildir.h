#pragma once
// Maildir folders: one file per message in cur/ or new/, each written into tmp/ first and
// renamed into place whole, so that no reader ever finds half a message.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/folder_message.h"
#include "core/text/text.h"

namespace tavelnor {

// Whether `folder` has the subfolders cur/ and new/ of a Maildir.
bool IsMaildir(const std::string& folder);

// The messages of a Maildir, from cur/ and new/ together in the order of their file names
// (which start with the time they came); files whose names begin with "." are no messages.
// Each is given an mbox "From " line of its file's time.
class MaildirReader final : public FolderReader {
 public:
  // Lists the folder. Throws FolderReadError.
  explicit MaildirReader(std::string folder);

  std::optional<FolderMessage> Next() override;

 private:
  std::string folder_;
  std::vector<MaildirPlace> places_;
  std::size_t next_ = 0;
};

// Writes each message under the name and in the subfolder it had, when it came from a
// Maildir; a message of an mbox gets a new unique name, its flags and its subfolder from its
// Status and X-Status fields. A name that is taken is not written over.
class MaildirWriter final : public FolderWriter {
 public:
  // Makes the folder and its subfolders where they are missing. Throws FolderWriteError.
  explicit MaildirWriter(std::string folder);
  ~MaildirWriter() override;
  MaildirWriter(const MaildirWriter&) = delete;
  MaildirWriter& operator=(const MaildirWriter&) = delete;

  void Write(const FolderMessage& source, TextView text) override;
  void Finish() override;

 private:
  MaildirPlace NewPlace(TextView message);

  std::string folder_;
  int folderFd_ = -1;
  std::string host_;
  std::size_t written_ = 0;
};

// Where a message of an mbox goes in a Maildir, by its header's Status (R: seen, O: old) and
// X-Status (A: answered, F: flagged, D: deleted) fields, under the name `uniqueName`.
MaildirPlace MaildirPlaceOf(TextView message, std::string uniqueName);

}  // namespace tavelnor
