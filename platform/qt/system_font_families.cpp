#include "platform/qt/system_font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QList>
#include <QStringList>
#include <set>
#include <string>

#include "core/settings/font_family_name.h"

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
  std::set<std::string> listed;
  for (const QString& tagged : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(tagged)) continue;
    const std::string name(WithoutFoundryTag(tagged.toStdString()));
    // A family of several foundries is one family, drawn by whichever the toolkit picks.
    if (!listed.insert(name).second) continue;
    const QString family = QString::fromStdString(name);
    const bool coversKorean =
        QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean);
    families.push_back({name, coversKorean, coversKorean && IsMonospaced(family)});
  }
  return families;
}

}  // namespace tavelnor
