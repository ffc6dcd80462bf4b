/*
 * Translates stored font attributes and colour values into Qt's QFont and QColor, and a QColor
 * back into a stored value.
 */
#include "platform/qt/text_font.h"

#include "platform/qt/qt_text.h"

namespace tavelnor {

QFont ToQFont(const FontAttributes& font, const ScreenFontCatalog& fonts) {
  const ScreenFont* installed = fonts.Find(font.name);
  // A name the catalog lacks goes to Qt as it is, and Qt's font matching picks a family.
  QFont qfont(ToQString(installed ? installed->drawingFamily : font.name));
  qfont.setPointSizeF(font.size > 0 ? font.size : FallbackFontSize);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  qfont.setStrikeOut(font.strikethrough);
  qfont.setUnderline(font.underline);
  return qfont;
}

QColor ToQColor(std::int32_t color, const QColor& systemText) {
  const auto value = static_cast<std::uint32_t>(color);
  if (value & 0x80000000u) return systemText;
  // Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::int32_t ToColorValue(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   static_cast<std::uint32_t>(color.green()) << 8 |
                                   static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace tavelnor
