/*
 * Turns "Text|*.TXT;*.md" into the Qt filter "Text (*.[tT][xX][tT] *.[mM][dD])", taking the parts
 * two at a time.
 */
#include "platform/qt/file_dialog_filter.h"

namespace tavelnor {
namespace {

QString CaseBlindPattern(const QString& pattern) {
  // In Qt "*.*" would demand a dot in the name.
  if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
  QString blind;
  for (const QChar character : pattern) {
    // Digits, signs and letters without case pass through unchanged.
    if (character.isLetter() && character.toLower() != character.toUpper()) {
      blind += u'[' + character.toLower() + character.toUpper() + u']';
    } else {
      blind += character;
    }
  }
  return blind;
}

}  // namespace

QStringList ToQtNameFilters(std::string_view filter) {
  const QStringList parts =
      QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split(u'|');
  QStringList nameFilters;
  // A last description without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      patterns << CaseBlindPattern(pattern.trimmed());
    }
    nameFilters << parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return nameFilters;
}

}  // namespace tavelnor
