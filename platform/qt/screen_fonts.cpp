/*
 * Pairs each font name with a charset and the system family that draws it, and looks the pairs up
 * by name. ListScreenFonts puts the system families first, in the order given, and the substitutes
 * after them. ScreenFontCatalog keeps such a list and searches it from the front, so the first
 * entry of a name wins.
 */
#include "platform/qt/screen_fonts.h"

#include <algorithm>

namespace tavelnor {
namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The family that draws the substitutes: a monospaced one covering Korean where there is one,
// as the listed fonts are mostly fixed-pitch; else the first that covers Korean.
const SystemFontFamily* KoreanDrawingFamily(const std::vector<SystemFontFamily>& families) {
  const SystemFontFamily* firstKorean = nullptr;
  for (const SystemFontFamily& family : families) {
    if (!family.coversKorean) continue;
    // A monospaced family ends the search at once; a proportional one is only remembered, so a
    // later monospaced one still beats it.
    if (family.monospaced) return &family;
    if (firstKorean == nullptr) firstKorean = &family;
  }
  return firstKorean;
}

}  // namespace

std::vector<ScreenFont> ListScreenFonts(const std::vector<SystemFontFamily>& families,
                                        const std::vector<std::string>& shiftKsNames,
                                        const std::vector<std::string>& ksNames) {
  std::vector<ScreenFont> fonts;
  std::vector<std::string> systemNames;
  for (const SystemFontFamily& family : families) {
    FontCharset charset = FontCharset::Japanese;
    if (Contains(shiftKsNames, family.name)) charset = FontCharset::ShiftKs;
    // Tested last, so a family named in both lists gets the KS charset.
    if (Contains(ksNames, family.name)) charset = FontCharset::Ks;
    fonts.push_back({{family.name, charset}, family.name});
    systemNames.push_back(family.name);
  }
  const SystemFontFamily* drawing = KoreanDrawingFamily(families);
  // Without a family that covers Korean nothing could draw the substitutes, so none are listed.
  if (drawing == nullptr) return fonts;
  const auto addSubstitutes = [&](const std::vector<std::string>& names, FontCharset charset) {
    for (const std::string& name : names) {
      if (!Contains(systemNames, name)) fonts.push_back({{name, charset}, drawing->name});
    }
  };
  addSubstitutes(shiftKsNames, FontCharset::ShiftKs);
  addSubstitutes(ksNames, FontCharset::Ks);
  return fonts;
}

std::vector<InstalledFont> ScreenFontCatalog::InstalledFonts() const {
  std::vector<InstalledFont> installed;
  installed.reserve(fonts_.size());
  for (const ScreenFont& font : fonts_) installed.push_back(font.font);
  return installed;
}

// The pointer leads into fonts_ and is good only as long as the catalog lives; the comparison is
// case-sensitive.
const ScreenFont* ScreenFontCatalog::Find(std::string_view name) const {
  const auto found = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const ScreenFont& font) { return font.font.name == name; });
  return found == fonts_.end() ? nullptr : &*found;
}

}  // namespace tavelnor
