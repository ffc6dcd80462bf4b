#pragma once
// The UTF-8 strings of the platform interfaces (captions, messages, paths) as Qt strings.
#include <QString>
#include <string>
#include <string_view>

namespace tavelnor {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// Messages break their lines with CR LF; Qt's widgets break at LF alone.
std::string WithNewlines(std::string_view crLfText);

}  // namespace tavelnor
