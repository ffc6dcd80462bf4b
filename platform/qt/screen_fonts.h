#pragma once
// The installed screen fonts as the commands see them. Every system family is listed with the
// Japanese charset; then the names of the built-in Hangul font lists follow as substitutes,
// drawn with a system family that covers Korean, so the font commands find the names they
// expect. A system family that really carries a listed name keeps its place and takes that
// list's charset instead of a substitute.
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace tavelnor {

struct SystemFontFamily {
  std::string name;  // UTF-8
  bool coversKorean = false;
  bool monospaced = false;  // looked at for the families that cover Korean, which draw substitutes
};

struct ScreenFont {
  InstalledFont font;
  std::string drawingFamily;  // the system family that draws it
};

// `shiftKsNames` and `ksNames`: the names of the Shift-KS and the KS list, in list order.
std::vector<ScreenFont> ListScreenFonts(const std::vector<SystemFontFamily>& families,
                                        const std::vector<std::string>& shiftKsNames,
                                        const std::vector<std::string>& ksNames);

class ScreenFontCatalog {
 public:
  explicit ScreenFontCatalog(std::vector<ScreenFont> fonts) : fonts_(std::move(fonts)) {}

  std::vector<InstalledFont> InstalledFonts() const;
  // The font of that exact name, or nullptr when none is installed.
  const ScreenFont* Find(std::string_view name) const;

 private:
  std::vector<ScreenFont> fonts_;
};

}  // namespace tavelnor
