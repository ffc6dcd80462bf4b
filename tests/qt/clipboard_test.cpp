#include "platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavelnor {
namespace {

class ClipboardTest : public testing::Test {
 protected:
  FontCharset charset = FontCharset::Ks;
  QtClipboard clipboard{[this] { return charset; }};
};

TEST_F(ClipboardTest, CopyPutsTheExactBytesAndAReadableRendering) {
  const Text bytes = "\xc7\xd1\xb1\xdb\r\nA\x1b\xc9\xa1";
  clipboard.SetText(bytes);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(TavelnorBytesMimeType).toStdString(), bytes);
  EXPECT_EQ(data->text(), QString::fromUtf8("한글\nA\u241b\U000FC9A1"));
  EXPECT_EQ(clipboard.GetText(), bytes);
}

TEST_F(ClipboardTest, TheRenderingFollowsTheCharsetTheDocumentIsShownIn) {
  charset = FontCharset::ShiftKs;
  clipboard.SetText("\x94\x70");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("한"));
  EXPECT_EQ(clipboard.GetText(), "\x94\x70");
}

TEST_F(ClipboardTest, TextOfOtherProgramsGoesThroughTheClipboardRule) {
  struct Case {
    const char* name;
    QString text;
    Text bytes;
  };
  const Case cases[] = {
      {"Hangul as KS Code, lines ending CR LF", QString::fromUtf8("한글\nab"),
       "\xc7\xd1\xb1\xdb\r\nab"},
      {"Latin-1 mojibake back to its bytes", QString::fromUtf8("ÇÑ±Û"), "\xc7\xd1\xb1\xdb"},
      {"Japanese as CP932", QString::fromUtf8("あ"), "\x82\xa0"},
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(c.text);
    EXPECT_EQ(clipboard.GetText(), c.bytes) << c.name;
  }
}

TEST_F(ClipboardTest, ClearedOrNonTextClipboardGivesNoText) {
  clipboard.SetText("x");
  clipboard.Clear();
  EXPECT_EQ(clipboard.GetText(), "");
  auto* image = new QMimeData;
  image->setData("image/png", "\x89PNG");
  QGuiApplication::clipboard()->setMimeData(image);
  EXPECT_EQ(clipboard.GetText(), "");
}

}  // namespace
}  // namespace tavelnor
