#include "platform/qt/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace tavelnor {
namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGHUP};

// The pipe's writing end, for the handler; -1 while no instance exists.
volatile std::sig_atomic_t signalPipe = -1;

extern "C" void NoteSignal(int) {
  const int savedErrno = errno;
  const char noted = 1;
  // A full pipe already holds a note; one is enough.
  [[maybe_unused]] const ssize_t ignored = ::write(signalPipe, &noted, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> terminate)
    : terminate_(std::move(terminate)) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals then end the program
  signalPipe = pipe_[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Noted(); });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : HandledSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (pipe_[0] < 0) return;
  for (const int signal : HandledSignals) std::signal(signal, SIG_DFL);
  signalPipe = -1;
  notifier_.reset();
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminationSignals::Noted() {
  char notes[64];
  while (::read(pipe_[0], notes, sizeof notes) > 0) {
  }
  terminate_();
}

}  // namespace tavelnor
