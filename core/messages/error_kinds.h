#pragma once
// Failures travel as one exception type carrying the error number. The numbers are part of
// the user interface: messages are chosen by them and some messages show them.
#include <stdexcept>
#include <string>

namespace tavelnor {

enum ErrorNumber : int {
  ErrInvalidArgument = 5,         // a character that cannot exist would be built
  ErrOutOfMemory = 7,             // memory, or the text box's capacity, is exhausted
  ErrOutOfStringSpace = 14,       // a string would grow past its largest length
  ErrInternal = 51,               // a failure of ours that no other number names
  ErrFileNotFound = 53,           // a file that must be read is missing or cannot be opened
  ErrInputPastEndOfFile = 62,     // a file ended before all its fields were read
  ErrDialogCancelled = 32755,     // the user cancelled a common dialog
};

class TavelnorError : public std::runtime_error {
 public:
  explicit TavelnorError(int number);
  int number() const noexcept { return number_; }

 protected:
  // For errors whose description says more than their number: what failed and why.
  TavelnorError(int number, const std::string& description);

 private:
  int number_;
};

[[noreturn]] void Raise(int number);

// Inside a catch block: the error number of the exception being handled. Out-of-memory and
// over-long strings of the standard library map to 7 and 14; any other exception to 51.
int CurrentErrorNumber();

}  // namespace tavelnor
