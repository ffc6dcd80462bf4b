#pragma once
// Every event the window system delivers reaches the program's handlers through Run. A handler
// that ends the program (ProgramEnded) stops the event loop at once, and from then on no
// further handler runs, whatever is still queued.
#include <functional>

namespace tavelnor {

class EventRouter {
 public:
  void Run(const std::function<void()>& handler);
  bool Ended() const { return ended_; }
  // The exit status the program ended with.
  int Status() const { return status_; }

 private:
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace tavelnor
