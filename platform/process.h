#pragma once
// The running program as the commands see it: where it was started from, what it was given,
// and its end.
#include <string>

namespace tavelnor {

// Thrown by EndProgram; deliberately not a std::exception, so no command's handler catches it.
struct ProgramEnded {
  int status = 0;  // the process's exit status
};

class Process {
 public:
  virtual ~Process() = default;

  // The executable's directory as the system reports it (the caller adds the separator).
  virtual std::string ExecutableDirectory() const = 0;
  virtual std::string CommandLine() const = 0;
  // The user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config); empty when
  // there is none.
  virtual std::string UserConfigFolder() const = 0;
  // The user's state folder of the editor ($XDG_STATE_HOME/tavelnor/, by default
  // ~/.local/state/tavelnor/), with its separator at the end; empty when there is none.
  virtual std::string UserStateFolder() const = 0;

  // Ends the program at once: no further handler runs. It throws ProgramEnded, which only the
  // event loop's top level catches. Not virtual, so that every caller's compiler knows it never
  // returns (a call through a virtual function loses that).
  [[noreturn]] void EndProgram(int status = 0) {
    BeforeEnding();
    throw ProgramEnded{status};
  }

 protected:
  // Runs as EndProgram starts; nothing by default.
  virtual void BeforeEnding() {}
};

}  // namespace tavelnor
