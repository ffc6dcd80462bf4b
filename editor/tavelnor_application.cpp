#include "editor/tavelnor_application.h"

#include "app/start_up.h"
#include "document/dropped_files.h"
#include "editor/editor_menu_bar.h"

namespace tavelnor {

TavelnorApplication::TavelnorApplication(ScreenFontCatalog fonts)
    : fonts_(std::move(fonts)),
      window_(fonts_, router_, Events()),
      messageBox_(&window_),
      dialogs_(&window_, help_, fonts_),
      clipboard_([this] { return window_.TextBox().Charset(); }),
      screen_(window_, fonts_),
      editor_{{},
              {window_, window_.TextBox(), messageBox_, dialogs_, clipboard_, help_, files_,
               screen_, process_}} {
  window_.setWindowIcon(QApplication::windowIcon());
  BuildMenuBar(window_, MenuBar(), [this](const MenuItem& item) { RunMenuCommand(editor_, item); });
}

WindowEvents TavelnorApplication::Events() {
  return {[this] { FitTextBoxToWindow(editor_); },
          [this](bool& cancel) { cancel = !MayClose(editor_); },
          [this] { ShutDown(editor_); },
          [this](int character) { NoteTypedCharacter(editor_, character); },
          [this](const std::vector<std::string>& paths) { FilesDropped(editor_, paths); },
          [this] { help_.Show(HelpCommand::Contents); }};
}

int TavelnorApplication::Run() {
  router_.Run([this] { StartUp(editor_); });
  if (router_.Ended()) return 0;
  return QApplication::exec();
}

}  // namespace tavelnor
