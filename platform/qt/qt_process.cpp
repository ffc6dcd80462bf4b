/*
 * Tells where the program is, what it was started with and which per-user folders it uses.
 */
#include "platform/qt/qt_process.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/posix/user_state_folder.h"
#include "platform/posix/user_folders.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {

std::string QtProcess::ExecutableDirectory() const {
  return ToUtf8(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

std::string QtProcess::CommandLine() const {
  std::string line;
  // Arguments are joined as they are, without quoting: "a b" and "c" give "a b c".
  for (const std::string& argument : arguments_) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  return line;
}

std::string QtProcess::UserConfigFolder() const {
  return XdgBaseFolder("XDG_CONFIG_HOME", ".config");
}

// The namespace qualifier picks the free function; without it this method would call itself.
std::string QtProcess::UserStateFolder() const { return tavelnor::UserStateFolder(); }

}  // namespace tavelnor
