#include "platform/qt/system_font_families.h"

#include <QFontDatabase>
#include <QList>
#include <QStringList>

namespace tavelnor {

std::vector<SystemFontFamily> SystemFontFamilies() {
  std::vector<SystemFontFamily> families;
  for (const QString& family : QFontDatabase::families()) {
    if (QFontDatabase::isPrivateFamily(family)) continue;
    families.push_back({family.toStdString(),
                        QFontDatabase::writingSystems(family).contains(QFontDatabase::Korean),
                        QFontDatabase::isFixedPitch(family)});
  }
  return families;
}

}  // namespace tavelnor
