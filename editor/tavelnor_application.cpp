/*
 * Builds the platform objects, gathers them in one Editor and ties their callbacks to handlers
 * that work on it. Start-up, timer ticks, logout requests and terminating signals enter through
 * the router, which also holds the status when the program ends early. Construction wires
 * everything; Run then starts the program.
 */
#include "editor/tavelnor_application.h"

#include <QSessionManager>

#include "app/recovery.h"
#include "app/session_end.h"
#include "app/start_up.h"
#include "document/dropped_files.h"
#include "document/paste.h"
#include "document/readable_document.h"
#include "editor/editor_menu_bar.h"

namespace tavelnor {

// Members are built in the order the class declares them. The callbacks given to the window and
// clipboard use `editor_`, which is built later, so they must not be called during construction.
TavelnorApplication::TavelnorApplication(ScreenFontCatalog fonts,
                                         std::vector<std::string> arguments)
    : fonts_(std::move(fonts)),
      window_(fonts_, router_, Events()),
      messageBox_(&window_),
      dialogs_(&window_, help_, fonts_),
      clipboard_([this] { return SelectionReading(editor_); }),
      screen_(window_, fonts_),
      process_(std::move(arguments)),
      recovery_(process_.UserStateFolder()),
      editor_{{},
              {window_, window_.TextBox(), messageBox_, dialogs_, clipboard_, help_, files_,
               screen_, process_, recovery_}},
      terminationSignals_([this] { router_.Run([this] { EndForTerminationSignal(editor_); }); }) {
  window_.setWindowIcon(QApplication::windowIcon());
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window_,
                   [this](QSessionManager& manager) { AnswerSessionManager(manager); });
  const auto run = [this](const MenuItem& item) { RunMenuCommand(editor_, item); };
  BuildMenuBar(window_, MenuBar(), run);
  BuildContextMenu(window_, ContextMenu(), run);
  window_.TextBox().SetSelectionReading([this] { return SelectionReading(editor_); });
  KeepRecoveryCopies();
}
void TavelnorApplication::KeepRecoveryCopies() {
  QObject::connect(&window_.TextBox().Widget(), &QPlainTextEdit::textChanged, &window_,
                   [this] { heldText_ = window_.TextBox().GetText(); });
  recovery_.KeepAtAbruptEnd([this] { return RecoveryCopyOf(editor_.state, heldText_); });
  recoveryTimer_.setInterval(RecoveryCopyInterval);
  QObject::connect(&recoveryTimer_, &QTimer::timeout, &window_,
                   [this] { router_.Run([this] { KeepRecoveryCopy(editor_); }); });
  recoveryTimer_.start();
}

// The entries are matched by position, and several share a signature, so their order must follow
// WindowEvents.
WindowEvents TavelnorApplication::Events() {
  return {[this] { FitTextBoxToWindow(editor_); },
          [this](bool& cancel) { cancel = !MayClose(editor_); },
          [this] { ShutDown(editor_); },
          [this](int character) { NoteTypedCharacter(editor_, character); },
          [this](const std::vector<std::string>& paths) { FilesDropped(editor_, paths); },
          [this] { help_.Show(HelpCommand::Contents); },
          [this] { PasteMouseSelection(editor_); }};
}

void TavelnorApplication::AnswerSessionManager(QSessionManager& manager) {
  // Where nobody may be asked, the terminating signal that follows keeps the changed text.
  if (!manager.allowsInteraction()) return;
  bool cancelled = false;
  router_.Run([&] { cancelled = AnswerLogoutRequest(editor_); });
  // Hands back the permission to interact, so it must come after the handler has finished asking.
  manager.release();
  if (cancelled) manager.cancel();
}

int TavelnorApplication::Run() {
  router_.Run([this] { StartUp(editor_); });
  // A quit before exec() would not stop the loop, so an end during start-up has to return here.
  if (router_.Ended()) return router_.Status();
  return QApplication::exec();
}

}  // namespace tavelnor
