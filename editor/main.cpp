// tavelnor: the editor.
#include <QApplication>
#include <QIcon>

#include "app/hangul_font_lists.h"
#include "platform/qt/system_font_families.h"
#include "editor/tavelnor_application.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavelnor"));
  QApplication::setWindowIcon(
      QIcon(QApplication::applicationDirPath() + QStringLiteral("/tavelnor.png")));
  using namespace tavelnor;
  TavelnorApplication editor(ScreenFontCatalog(ListScreenFonts(
      SystemFontFamilies(), NamesInFontList(KwFontList), NamesInFontList(KsFontList))));
  return editor.Run();
}
