// tavelnor: the editor.
#include <QApplication>
#include <QIcon>
#include <string>
#include <vector>

#include "app/hangul_font_lists.h"
#include "platform/qt/system_font_families.h"
#include "editor/tavelnor_application.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavelnor"));
  QApplication::setWindowIcon(
      QIcon(QApplication::applicationDirPath() + QStringLiteral("/tavelnor.png")));
  using namespace tavelnor;
  // QApplication has taken its own options out of argv; the rest are the program's, as bytes.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  TavelnorApplication editor(ScreenFontCatalog(ListScreenFonts(SystemFontFamilies(),
                                                               NamesInFontList(KwFontList),
                                                               NamesInFontList(KsFontList))),
                             arguments);
  return editor.Run();
}
