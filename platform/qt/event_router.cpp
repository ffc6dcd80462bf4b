#include "platform/qt/event_router.h"

#include <QCoreApplication>
#include <cstdio>
#include <exception>

#include "platform/process.h"

namespace tavelnor {

void EventRouter::Run(const std::function<void()>& handler) {
  if (ended_) return;
  // No exception may cross Qt's event dispatch; the commands catch their own errors, so what
  // arrives here is a fault, reported rather than taking the document down with it.
  try {
    handler();
  } catch (const ProgramEnded& end) {
    ended_ = true;
    status_ = end.status;
    QCoreApplication::exit(end.status);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavelnor: unexpected error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "tavelnor: unexpected error\n");
  }
}

}  // namespace tavelnor
