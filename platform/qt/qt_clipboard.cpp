#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/clipboard_text.h"

namespace tavelnor {

QString RenderForOtherPrograms(FontCharset charset, TextView bytes) {
  return QString::fromStdU32String(DecodeForDisplay(charset, bytes));
}

Text QtClipboard::GetText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  if (data->hasFormat(TavelnorBytesMimeType)) {
    return data->data(TavelnorBytesMimeType).toStdString();
  }
  if (!data->hasText()) return {};
  return ConvertClipboardTextToBytes(data->text().toStdU32String());
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(TextView text) {
  auto* data = new QMimeData;
  data->setData(TavelnorBytesMimeType,
                QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  data->setText(RenderForOtherPrograms(charset_(), text));
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace tavelnor
