/*
 * Loads the translator and installs it; the application, as its parent, deletes a loaded one,
 * while a failed load deletes it at once.
 */
#include "platform/qt/toolkit_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace tavelnor {

bool InstallToolkitTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tavelnor
