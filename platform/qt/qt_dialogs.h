#pragma once
// The common dialogs: Qt's file dialog, which keeps the last folder, name and filter between
// uses, and our own font dialog. Tests run them through the runner seam instead of a modal loop.
#include <QDialog>
#include <QString>
#include <functional>

#include "platform/dialogs.h"
#include "platform/help_engine.h"
#include "platform/qt/screen_fonts.h"

namespace tavelnor {

class QtDialogs : public Dialogs {
 public:
  // Shows a dialog and returns its result (QDialog::Accepted or Rejected).
  using Runner = std::function<int(QDialog& dialog)>;

  QtDialogs(QWidget* parent, HelpEngine& help, const ScreenFontCatalog& fonts)
      : parent_(parent), help_(help), fonts_(fonts) {}

  FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
  FontAttributes ShowFontDialog(const FontDialogRequest& request) override;

  void SetRunner(Runner runner) { runner_ = std::move(runner); }

 private:
  QWidget* parent_;
  HelpEngine& help_;
  const ScreenFontCatalog& fonts_;
  Runner runner_ = [](QDialog& dialog) { return dialog.exec(); };
  QString lastDirectory_;
  QString lastName_;
  qsizetype lastFilterIndex_ = 0;
};

}  // namespace tavelnor
