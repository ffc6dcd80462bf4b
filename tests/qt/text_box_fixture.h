#pragma once
// A text box on its own, with one installed font of each charset.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/qt/qt_text_box.h"

namespace tavelnor {

inline constexpr char JapaneseFont[] = "NanumGothicCoding";
inline constexpr char ShiftKsFont[] = "標準ハングル";
inline constexpr char KsFont[] = "GulimChe";

// Types each character as one key press carrying it, as a keyboard layout would deliver it.
inline void Type(QWidget& widget, const QString& text) {
  for (const char32_t character : text.toUcs4()) {
    const QString one = QString::fromUcs4(&character, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(&widget, &release);
  }
}

inline ScreenFontCatalog TestFonts() {
  return ScreenFontCatalog(ListScreenFonts({{JapaneseFont, true, true}}, {ShiftKsFont}, {KsFont}));
}

class TextBoxTest : public testing::Test {
 protected:
  TextBoxTest() : box(&parent, fonts, [this](int code) { typed.push_back(code); }) {
    parent.resize(400, 300);
    box.Widget().resize(400, 300);
  }

  void UseFont(const char* name) {
    FontAttributes font = box.Font();
    font.name = name;
    box.SetFont(font);
  }

  QString Shown() const { return box.Widget().document()->toRawText(); }

  ScreenFontCatalog fonts = TestFonts();
  QWidget parent;
  std::vector<int> typed;
  QtTextBox box;
};

}  // namespace tavelnor
