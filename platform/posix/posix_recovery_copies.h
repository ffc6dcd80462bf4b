#pragma once
// Recovery copies as files of the user's state folder. Each run keeps "run-<pid>.recovery",
// and holds a lock on "run-<pid>.lock" while it lives, which the system lets go however the run
// ends; a copy whose lock nobody holds was left by a run that did not end. A copy holds a line
// naming its document, then the document's bytes.
//
// A run that ends abruptly, through the C library's exit from inside a library (as the X11
// connection's loss does), writes its copy on the way out from what `AbruptEndCopy` gives,
// without calling into the toolkit.
#include <functional>
#include <optional>
#include <string>

#include "platform/recovery_copies.h"

namespace tavelnor {

class PosixRecoveryCopies : public RecoveryCopies {
 public:
  // `folder` ends in "/"; empty: no copies are kept.
  explicit PosixRecoveryCopies(std::string folder);
  ~PosixRecoveryCopies() override;
  PosixRecoveryCopies(const PosixRecoveryCopies&) = delete;
  PosixRecoveryCopies& operator=(const PosixRecoveryCopies&) = delete;

  bool Keep(const RecoveryCopy& copy) override;
  void Remove() override;
  std::vector<LeftRecoveryCopy> LeftBehind() override;
  void Discard(const LeftRecoveryCopy& copy) override;

  // What to keep if the process ends through exit() while this object lives: built from plain
  // values only. One object at a time.
  void KeepAtAbruptEnd(std::function<std::optional<RecoveryCopy>()> abruptEndCopy);

 private:
  friend void KeepCopyAtAbruptEnd();
  bool OpenLock();

  std::string folder_;
  std::string copyFile_;
  std::string lockFile_;
  int lock_ = -1;
  std::optional<RecoveryCopy> lastKept_;
  std::function<std::optional<RecoveryCopy>()> abruptEndCopy_;
};

}  // namespace tavelnor
