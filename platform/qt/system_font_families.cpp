#include "platform/qt/system_font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>

namespace tavelnor {
namespace {

// Korean coding fonts declare themselves dual-width (full-width Hangul, half-width Latin), which
// the font database does not count as fixed pitch; equal Latin advances tell them apart.
bool IsMonospaced(const QString& family) {
  if (QFontDatabase::isFixedPitch(family)) return true;
  const QFontMetrics metrics{QFont(family)};
  return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'M');
}

}  // namespace

std::vector<SystemFontFamily> SystemFontFamilies() {
  std::vector<SystemFontFamily> families;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    const bool coversKorean =
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
    families.push_back({family.toStdString(), coversKorean, coversKorean && IsMonospaced(family)});
  }
  return families;
}

}  // namespace tavelnor
