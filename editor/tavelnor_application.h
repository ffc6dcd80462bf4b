#pragma once
// The editor as one object: the Qt platform, the editor's shared state, and the routing of the
// window's events, the session manager's logout request and the terminating signals to the
// program's handlers.
#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <string>
#include <vector>

#include "document/editor_state.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_recovery_copies.h"
#include "platform/qt/event_router.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_help_engine.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_process.h"
#include "platform/qt/qt_screen.h"
#include "platform/qt/screen_fonts.h"
#include "platform/qt/termination_signals.h"

namespace tavelnor {

class TavelnorApplication {
 public:
  // `arguments`: the program's arguments after its name, as bytes.
  TavelnorApplication(ScreenFontCatalog fonts, std::vector<std::string> arguments);

  // Runs the start-up routine, then the event loop; the process's exit status.
  int Run();

  Editor& TheEditor() { return editor_; }
  QtMainWindow& Window() { return window_; }
  EventRouter& Router() { return router_; }

 private:
  WindowEvents Events();
  void AnswerSessionManager(QSessionManager& manager);
  // A copy of a changed document within seconds of its change, and at an abrupt end.
  void KeepRecoveryCopies();
  static constexpr int RecoveryCopyInterval = 2000;  // milliseconds

  ScreenFontCatalog fonts_;
  EventRouter router_;
  QtMainWindow window_;
  QtMessageBox messageBox_;
  QtHelpEngine help_;
  QtDialogs dialogs_;
  QtClipboard clipboard_;
  PosixFileSystem files_;
  QtScreen screen_;
  QtProcess process_;
  PosixRecoveryCopies recovery_;
  Editor editor_;
  TerminationSignals terminationSignals_;
  // The document's bytes as of its last change, for a copy kept without the toolkit.
  Text heldText_;
  QTimer recoveryTimer_;
};

}  // namespace tavelnor
