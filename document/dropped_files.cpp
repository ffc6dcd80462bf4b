#include "document/dropped_files.h"

#include "core/messages.h"
#include "document/confirm_save.h"
#include "document/load_file.h"

namespace tavelnor {

void FilesDropped(Editor& editor, const std::vector<std::string>& paths) {
  if (paths.size() > 1) {
    editor.platform.messageBox.Show({.text = std::string(messages::DropOneFileOnly),
                                     .icon = MessageIcon::Exclamation,
                                     .buttons = MessageButtons::Ok,
                                     .defaultButton = MessageAnswer::Ok,
                                     .title = std::string(messages::AppTitle)});
    return;
  }
  if (paths.empty() || ConfirmSave(editor) == ConfirmSaveCancel) return;

  // The path is taken whole: a name cut short or trimmed would open another file or none.
  editor.state.CurrentFileName = paths.front();
  MainWindow& window = editor.platform.window;
  if (window.State() == WindowState::Minimized) window.SetState(WindowState::Normal);
  window.Activate();
  LoadFile(editor, false);
}

}  // namespace tavelnor
