#pragma once
// SIGTERM and SIGHUP, acted on in the event loop. The signal handler only notes the signal (one
// byte into a pipe of its own); the event loop reads it and calls `terminate`, where anything may
// be done that a signal handler may not. One instance at a time.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tavelnor {

class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void()> terminate);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Noted();

  std::function<void()> terminate_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tavelnor
