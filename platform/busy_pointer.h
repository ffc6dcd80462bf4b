#pragma once
#include "platform/main_window.h"

namespace tavelnor {

// Shows the busy pointer for its lifetime, so every way out of a command (a return, an error)
// puts the normal pointer back.
class BusyPointer {
 public:
  explicit BusyPointer(MainWindow& window) : window_(window) { window_.SetBusyPointer(true); }
  ~BusyPointer() { window_.SetBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace tavelnor
