#include "platform/qt/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <memory>
#include <utility>

#include "core/messages/error_kinds.h"
#include "platform/qt/file_dialog_filter.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {
namespace {

// Choosing another file type in Qt's save dialog puts that type's first extension in place of
// the one typed ("[tT][xX][tT]" for the case-blind "*.TXT", "[kK][sS]" for "*.ks"): the file
// type says how the file is written, the name stays as the user typed it.
void KeepTheTypedExtension(QFileDialog& dialog) {
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (name == nullptr) return;
  auto texts = std::make_shared<std::pair<QString, QString>>(QString(), name->text());
  QObject::connect(name, &QLineEdit::textChanged, &dialog, [texts](const QString& text) {
    texts->first = std::exchange(texts->second, text);
  });
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, name, texts](
                                                                      const QString& shown) {
    const auto& [before, now] = *texts;
    const QString beforeSuffix = QFileInfo(before).suffix();
    const QString nowSuffix = QFileInfo(now).suffix();
    // Only the extension the dialog itself put there: the first pattern's of the filter chosen,
    // which the dialog names by its description alone.
    QString filterSuffix;
    for (const QString& filter : dialog.nameFilters()) {
      if (filter != shown && !filter.startsWith(shown + QStringLiteral(" ("))) continue;
      const QString patterns = filter.section(u'(', -1).chopped(1);
      filterSuffix = QFileInfo(patterns.section(u' ', 0, 0)).suffix();
    }
    if (beforeSuffix.isEmpty() || nowSuffix != filterSuffix || nowSuffix.isEmpty()) return;
    if (before.chopped(beforeSuffix.size()) == now.chopped(nowSuffix.size())) name->setText(before);
  });
}

}  // namespace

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
  if (firstFilter >= 0 && firstFilter < filters.size()) {
    dialog.selectNameFilter(filters[firstFilter]);
  }
  if (!lastDirectory_.isEmpty()) dialog.setDirectory(lastDirectory_);
  if (!lastName_.isEmpty()) dialog.selectFile(lastName_);
  if (!opening) KeepTheTypedExtension(dialog);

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
