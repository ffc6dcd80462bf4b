#pragma once
// The screen the main window is on: its size and the fonts installed for it.
#include <string>
#include <vector>

#include "core/korean/font_charset.h"
#include "core/settings/window_geometry.h"

namespace tavelnor {

// One installed screen font, in the platform's order; the charset decides the text box's codec.
struct InstalledFont {
  std::string name;  // UTF-8; a name starting with "@" is a font for vertical writing
  FontCharset charset = FontCharset::Japanese;
};

class Screen {
 public:
  virtual ~Screen() = default;

  // In twips.
  virtual ScreenSize Size() const = 0;
  virtual std::vector<InstalledFont> InstalledFonts() const = 0;
};

}  // namespace tavelnor
