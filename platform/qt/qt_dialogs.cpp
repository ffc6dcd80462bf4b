#include "platform/qt/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "core/error_kinds.h"
#include "platform/qt/file_dialog_filter.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {

std::string QtDialogs::ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(parent_);
  // Qt's own dialog on every desktop, so the filters match alike everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const bool opening = request.kind == FileDialogKind::Open;
  dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(opening && request.fileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  dialog.setNameFilters(ToQtNameFilters(request.filter));
  if (!lastFilter_.isEmpty()) dialog.selectNameFilter(lastFilter_);
  if (!lastDirectory_.isEmpty()) dialog.setDirectory(lastDirectory_);
  if (!lastName_.isEmpty()) dialog.selectFile(lastName_);

  if (runner_(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    Raise(ErrDialogCancelled);
  }
  const QFileInfo chosen(dialog.selectedFiles().front());
  lastDirectory_ = chosen.absolutePath();
  lastName_ = chosen.fileName();
  lastFilter_ = dialog.selectedNameFilter();
  return ToUtf8(QDir::toNativeSeparators(chosen.absoluteFilePath()));
}

FontAttributes QtDialogs::ShowFontDialog(const FontDialogRequest& request) {
  const int topic = request.helpTopic;
  FontDialog dialog(
      request, fonts_, [this, topic] { help_.Show(HelpCommand::Context, topic); }, parent_);
  if (runner_(dialog) != QDialog::Accepted) Raise(ErrDialogCancelled);
  return dialog.Chosen();
}

}  // namespace tavelnor
