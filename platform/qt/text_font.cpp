#include "platform/qt/text_font.h"

#include <array>
#include <optional>

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include "core/display_codec.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {
namespace {

// The Control Pictures the box shows for the bytes below 0x20.
constexpr char32_t LastControlPicture = FirstControlPicture + 0x1F;

// Whether the face of `family` drawn in that style has a glyph for every Control Picture: a
// family may have them in its regular face only.
bool CoversControlPictures(const QString& family, bool bold, bool italic) {
  QFont styled(family);
  styled.setBold(bold);
  styled.setItalic(italic);
  const QRawFont raw = QRawFont::fromFont(styled);
  for (char32_t picture = FirstControlPicture; picture <= LastControlPicture; ++picture) {
    if (!raw.supportsCharacter(static_cast<uint>(picture))) return false;
  }
  return true;
}

// The first installed family that draws every Control Picture in that style, or an empty
// string. Many text fonts, Korean ones among them, have none, and the font system's own fallback
// may not reach one, so the pictures of ESC, SO and SI would draw as blanks. Looked up once a
// style: the search opens every family.
const QString& ControlPictureFamily(bool bold, bool italic) {
  static std::array<std::optional<QString>, 4> found;
  std::optional<QString>& family = found[(bold ? 2 : 0) + (italic ? 1 : 0)];
  if (!family) {
    family.emplace();
    for (const QString& candidate : QFontDatabase::families()) {
      if (!QFontDatabase::isPrivateFamily(candidate) &&
          CoversControlPictures(candidate, bold, italic)) {
        family = candidate;
        break;
      }
    }
  }
  return *family;
}

}  // namespace

QFont ToQFont(const FontAttributes& font, const ScreenFontCatalog& fonts) {
  const ScreenFont* installed = fonts.Find(font.name);
  const QString family = ToQString(installed ? installed->drawingFamily : font.name);
  QFont qfont(family);
  // The chosen family draws everything it has a glyph for; the covering one draws the rest.
  const QString& pictures = ControlPictureFamily(font.bold, font.italic);
  if (!pictures.isEmpty()) qfont.setFamilies({family, pictures});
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
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::int32_t ToColorValue(const QColor& color) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                   static_cast<std::uint32_t>(color.green()) << 8 |
                                   static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace tavelnor
