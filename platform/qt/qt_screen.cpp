/*
 * Gives the size of the screen the window is on, converted to twips at that screen's logical DPI,
 * and passes on the font list.
 */
#include "platform/qt/qt_screen.h"

#include <QScreen>
#include <QWidget>

#include "platform/qt/twips.h"

namespace tavelnor {

ScreenSize QtScreen::Size() const {
  const QScreen* screen = window_.screen();
  const QSize size = screen->geometry().size();
  const double dpi = screen->logicalDotsPerInch();
  return {PixelsToTwips(size.width(), dpi), PixelsToTwips(size.height(), dpi)};
}

std::vector<InstalledFont> QtScreen::InstalledFonts() const { return fonts_.InstalledFonts(); }

}  // namespace tavelnor
