/*
 * Copies a selection as two formats in one clipboard entry and reads the more exact one back, so a
 * copy within the program skips conversion, while other text is converted and its unfit characters
 * are reported with the bytes.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/unicode_text.h"

namespace tavelnor {

ClipboardText QtClipboard::GetText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  if (data->hasFormat(TavelnorBytesMimeType)) {
    return {.bytes = data->data(TavelnorBytesMimeType).toStdString()};
  }
  if (!data->hasText()) return {};
  UnicodeBytes converted = ConvertClipboardTextToBytes(data->text().toStdU32String());
  return {.bytes = std::move(converted.bytes), .unfitCharacters = converted.unfitCharacters};
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(TextView text) {
  auto* data = new QMimeData;
  data->setData(TavelnorBytesMimeType,
                QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  const Text readable = ReadableText(text, reading_());
  data->setText(QString::fromUtf8(readable.data(), static_cast<qsizetype>(readable.size())));
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace tavelnor
