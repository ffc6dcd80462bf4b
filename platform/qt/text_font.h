#pragma once
// How a font of the text box is drawn by Qt: the family that draws its name, and its colour.
#include <QColor>
#include <QFont>

#include "platform/font_attributes.h"
#include "platform/qt/screen_fonts.h"

namespace tavelnor {

// The size drawn when the stored size is not a usable one.
inline constexpr double FallbackFontSize = 12;

QFont ToQFont(const FontAttributes& font, const ScreenFontCatalog& fonts);

// 0x00BBGGRR as an RGB colour; a system colour (top bit set) is drawn as the palette's text
// colour, `systemText`.
QColor ToQColor(std::int32_t color, const QColor& systemText);
std::int32_t ToColorValue(const QColor& color);

}  // namespace tavelnor
