#include "platform/qt/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <csignal>

namespace tavelnor {
namespace {

// The signal, sent to this process, is noted in the handler and acted on in the event loop:
// nothing runs before the loop takes its turn, and two signals before it are one end.
TEST(TerminationSignals, AreActedOnInTheEventLoop) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int terminations = 0;
    const TerminationSignals noted([&] { ++terminations; });
    ASSERT_EQ(std::raise(signal), 0);
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminations > 0; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(terminations, 1);
  }
}

}  // namespace
}  // namespace tavelnor
