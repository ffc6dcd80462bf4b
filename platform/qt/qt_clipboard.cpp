/*
 * Moves text between the program and the system clipboard. Both readers share one helper that
 * takes the clipboard mode, and the writer offers two forms of the same bytes, so that a later
 * read here gets back exactly what was copied.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/unicode/unicode_text.h"

namespace tavelnor {

namespace {

ClipboardText ReadClipboard(QClipboard::Mode mode) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
  if (data == nullptr) return {};
  // Tested before the text, since a copy made here offers both and this form needs no conversion.
  if (data->hasFormat(TavelnorBytesMimeType)) {
    return {.bytes = data->data(TavelnorBytesMimeType).toStdString()};
  }
  if (!data->hasText()) return {};
  UnicodeBytes converted = ConvertClipboardTextToBytes(data->text().toStdU32String());
  return {.bytes = std::move(converted.bytes), .unfitCharacters = converted.unfitCharacters};
}

}  // namespace

QMimeData* ClipboardData(TextView bytes, const TextReading& reading) {
  auto* data = new QMimeData;
  data->setData(TavelnorBytesMimeType,
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const Text readable = ReadableText(bytes, reading);
  data->setText(QString::fromUtf8(readable.data(), static_cast<qsizetype>(readable.size())));
  return data;
}

ClipboardText QtClipboard::GetText() { return ReadClipboard(QClipboard::Clipboard); }

ClipboardText QtClipboard::GetSelectionText() {
  // Not every platform has a mouse selection; without one the result is empty.
  if (!QGuiApplication::clipboard()->supportsSelection()) return {};
  return ReadClipboard(QClipboard::Selection);
}

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetText(TextView text) {
  // The clipboard takes ownership of the QMimeData, so nothing here deletes it.
  QGuiApplication::clipboard()->setMimeData(ClipboardData(text, reading_()));
}

}  // namespace tavelnor
