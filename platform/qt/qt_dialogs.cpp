#include "platform/qt/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "core/error_kinds.h"
#include "platform/qt/file_dialog_filter.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {

FileDialogAnswer QtDialogs::ShowFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(parent_);
  // Qt's own dialog on every desktop, so the filters match alike everywhere.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const bool opening = request.kind == FileDialogKind::Open;
  dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(opening && request.fileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  const QStringList filters = ToQtNameFilters(request.filter);
  dialog.setNameFilters(filters);
  const qsizetype firstFilter = request.selectedFilter.value_or(lastFilterIndex_);
  if (firstFilter >= 0 && firstFilter < filters.size()) dialog.selectNameFilter(filters[firstFilter]);
  if (!lastDirectory_.isEmpty()) dialog.setDirectory(lastDirectory_);
  if (!lastName_.isEmpty()) dialog.selectFile(lastName_);

  if (runner_(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    Raise(ErrDialogCancelled);
  }
  const QFileInfo chosen(dialog.selectedFiles().front());
  lastDirectory_ = chosen.absolutePath();
  lastName_ = chosen.fileName();
  // The dialog names the chosen filter by its description alone when it hides the patterns.
  const QString selected = dialog.selectedNameFilter();
  int chosenFilter = 0;
  for (qsizetype i = 0; i < filters.size(); ++i) {
    if (filters[i] == selected || filters[i].startsWith(selected + QStringLiteral(" ("))) {
      chosenFilter = static_cast<int>(i);
    }
  }
  // A request that names its first entry (Save) leaves the entry that the next Open shows.
  if (!request.selectedFilter) lastFilterIndex_ = chosenFilter;
  return {.path = ToUtf8(QDir::toNativeSeparators(chosen.absoluteFilePath())),
          .filterIndex = chosenFilter};
}

FontAttributes QtDialogs::ShowFontDialog(const FontDialogRequest& request) {
  const int topic = request.helpTopic;
  FontDialog dialog(
      request, fonts_, [this, topic] { help_.Show(HelpCommand::Context, topic); }, parent_);
  // Modal to the main window only: the help window its Help button opens stays usable.
  dialog.setWindowModality(Qt::WindowModal);
  if (runner_(dialog) != QDialog::Accepted) Raise(ErrDialogCancelled);
  return dialog.Chosen();
}

}  // namespace tavelnor
