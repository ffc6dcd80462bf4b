#pragma once
// Recovery copies: while a document holds changes nobody saved, a copy of it is kept apart, so
// that a run that ends without its close (killed, crashed, the display lost) loses nothing; the
// next run offers what such runs left behind.
#include <string>
#include <vector>

#include "core/text/text.h"

namespace tavelnor {

struct RecoveryCopy {
  std::string document;  // the document's full path; empty for an untitled one
  Text bytes;
};

// A copy left by a run that did not end, or the temporary file of a save that was cut short.
struct LeftRecoveryCopy {
  std::string file;      // where it is
  std::string document;  // the document it belongs to; empty for an untitled one
  Text bytes;
  bool ofCutShortSave = false;
};

class RecoveryCopies {
 public:
  virtual ~RecoveryCopies() = default;
  // Keeps `copy` as this run's copy (written new, then renamed over the last one; readable by
  // the user alone). False when it could not be kept.
  virtual bool Keep(const RecoveryCopy& copy) = 0;
  // Removes this run's copy: the document was saved or discarded.
  virtual void Remove() = 0;
  // What runs that did not end left behind.
  virtual std::vector<LeftRecoveryCopy> LeftBehind() = 0;
  virtual void Discard(const LeftRecoveryCopy& copy) = 0;
};

}  // namespace tavelnor
