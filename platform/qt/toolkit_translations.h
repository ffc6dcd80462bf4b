#pragma once
// The toolkit's own texts (file dialogs, standard buttons, the text box's context menu) in
// Japanese, like the program's menus, whatever the system's language.
#include <QCoreApplication>

namespace tavelnor {

// Installs Qt's Japanese translations from the toolkit's translation folder; false when they
// are not installed (Debian's qt6-translations-l10n), and the toolkit then speaks English.
bool InstallToolkitTranslations(QCoreApplication& application);

}  // namespace tavelnor
