#include "platform/qt/qt_process.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/qt/qt_text.h"

namespace tavelnor {

std::string QtProcess::ExecutableDirectory() const {
  return ToUtf8(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

std::string QtProcess::CommandLine() const {
  return ToUtf8(QCoreApplication::arguments().mid(1).join(u' '));
}

}  // namespace tavelnor
