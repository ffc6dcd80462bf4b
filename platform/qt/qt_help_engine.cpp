/*
 * Shows help in one browser window, built at the first request and used again until it is closed.
 * Each command but Quit becomes an anchor, an empty one standing for the top of the file, and one
 * method loads the file there and brings the window forward.
 */
#include "platform/qt/qt_help_engine.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QUrl>

#include "core/messages/messages.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {

// The window has no parent to delete it; once closed and deleted, the pointer is null and this
// does nothing.
QtHelpEngine::~QtHelpEngine() { delete window_; }

void QtHelpEngine::SetHelpFile(const std::string& path) { path_ = path; }

void QtHelpEngine::Show(HelpCommand command, int topic) {
  switch (command) {
    case HelpCommand::Contents: ShowAt(QString()); break;
    case HelpCommand::Context: ShowAt(QString::number(topic)); break;
    case HelpCommand::HelpOnHelp: ShowAt(QString::fromLatin1(HelpOnHelpAnchor)); break;
    case HelpCommand::Quit:
      if (window_) window_->close();
      break;
  }
}

void QtHelpEngine::ShowAt(const QString& anchor) {
  if (!window_) {
    window_ = new QTextBrowser;
    // Closing deletes the window and so nulls the QPointer, which makes the next request build a
    // new one.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->setWindowTitle(ToQString(messages::HelpWindowTitle));
    window_->setOpenExternalLinks(true);
    window_->resize(640, 560);
  }
  const QString path = ToQString(path_);
  if (QFileInfo::exists(path)) {
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    window_->setSource(url, QTextDocument::HtmlResource);
    if (anchor.isEmpty()) window_->verticalScrollBar()->setValue(0);
  } else {
    window_->setPlainText(ToQString(messages::HelpFileMissing) + path);
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tavelnor
