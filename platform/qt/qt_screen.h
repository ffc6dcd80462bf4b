#pragma once
// The screen the main window is on, and the screen fonts of the catalog.
#include "platform/qt/screen_fonts.h"
#include "platform/screen.h"

class QWidget;

namespace tavelnor {

class QtScreen : public Screen {
 public:
  QtScreen(const QWidget& window, const ScreenFontCatalog& fonts)
      : window_(window), fonts_(fonts) {}

  ScreenSize Size() const override;
  std::vector<InstalledFont> InstalledFonts() const override;

 private:
  const QWidget& window_;
  const ScreenFontCatalog& fonts_;
};

}  // namespace tavelnor
