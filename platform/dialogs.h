#pragma once
// The common dialogs. A cancelled dialog throws TavelnorError(ErrDialogCancelled).
#include <optional>
#include <string>

#include "platform/font_attributes.h"

namespace tavelnor {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string filter;  // description|pattern pairs separated by "|"
  bool fileMustExist = false;
  bool overwritePrompt = false;
  bool hideReadOnly = false;
  // The filter entry chosen when the dialog opens; none: the one chosen at its last use.
  std::optional<int> selectedFilter;
};

struct FileDialogAnswer {
  std::string path;     // the chosen full path
  int filterIndex = 0;  // the filter entry chosen, counted from 0
};

struct FontDialogRequest {
  std::string title;
  FontAttributes preset;
  bool screenFontsOnly = false;
  bool showEffects = false;
  bool showHelpButton = false;
  bool refuseUninstalledNames = false;
  int helpTopic = 0;  // what the Help button shows
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // The chosen file. Title, folder and name are what the dialog kept from its last use.
  virtual FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) = 0;
  virtual FontAttributes ShowFontDialog(const FontDialogRequest& request) = 0;
};

}  // namespace tavelnor
