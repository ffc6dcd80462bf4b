#include "document/dropped_files.h"

#include "core/messages/messages.h"
#include "document/document_state.h"
#include "document/notice.h"
#include "document/open_file.h"

namespace tavelnor {

void FilesDropped(Editor& editor, const std::vector<std::string>& paths) {
  if (paths.size() > 1) {
    ShowNotice(editor, messages::DropOneFileOnly, MessageIcon::Exclamation);
    return;
  }
  if (paths.empty() || ConfirmSave(editor) == SaveAnswer::Cancel) return;

  MainWindow& window = editor.platform.window;
  if (window.State() == WindowState::Minimized) window.SetState(WindowState::Normal);
  window.Activate();
  // The path is taken whole: a name cut short or trimmed would open another file or none.
  LoadFile(editor, paths.front(), false);
}

}  // namespace tavelnor
