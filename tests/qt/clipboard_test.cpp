/*
 * Checks that a copy puts two forms on the system clipboard: the document's exact bytes under a
 * private MIME type, and readable text for other programs. The fixture hands QtClipboard a
 * callback that returns `reading`, so a test can change charset and code between copies.
 */
#include "platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tavelnor {
namespace {

class ClipboardTest : public testing::Test {
 protected:
  TextReading reading{.charset = FontCharset::Ks};
  QtClipboard clipboard{[this] { return reading; }};
};

TEST_F(ClipboardTest, CopyPutsTheExactBytesAndTheTextTheyMean) {
  // The text form turns CR LF into LF and shows the pair C9 A1, which has no character, as U+FFFD;
  // the byte form keeps both.
  const Text bytes = "\xc7\xd1\xb1\xdb\r\nA\x1b\xc9\xa1\n";
  clipboard.SetText(bytes);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(TavelnorBytesMimeType).toStdString(), bytes);
  EXPECT_EQ(data->text(), QString::fromUtf8("한글\nA\x1b\uFFFD\n"));
  EXPECT_EQ(clipboard.GetText().bytes, bytes);
}

TEST_F(ClipboardTest, TheTextFollowsTheCharsetAndCodeOfTheDocument) {
  reading = {.charset = FontCharset::ShiftKs};
  clipboard.SetText("\x94\x70");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("한"));
  EXPECT_EQ(clipboard.GetText().bytes, "\x94\x70");
  // The text starts in two-byte mode, so 47 51 is one Hangul syllable; 0F switches back to ASCII
  // for " a".
  reading = {.charset = FontCharset::Japanese, .iso2022Kr = true, .shiftedAtStart = true};
  clipboard.SetText("\x47\x51\x0f a");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("한 a"));
  EXPECT_EQ(clipboard.GetText().bytes, "\x47\x51\x0f a");
}

TEST_F(ClipboardTest, TextOfOtherProgramsGoesThroughTheClipboardRule) {
  struct Case {
    const char* name;
    QString text;
    Text bytes;
    std::size_t unfit;
  };
  // In the second case Ç Ñ ± Û have the code points C7 D1 B1 DB, which become the bytes. In the
  // last, two characters do not fit, and each gives one question mark.
  const Case cases[] = {
      {"Hangul as KS Code, lines ending CR LF", QString::fromUtf8("한글\nab"),
       "\xc7\xd1\xb1\xdb\r\nab", 0},
      {"Latin-1 mojibake back to its bytes", QString::fromUtf8("ÇÑ±Û"), "\xc7\xd1\xb1\xdb", 0},
      {"Japanese as CP932", QString::fromUtf8("あ"), "\x82\xa0", 0},
      {"What KS Code lacks in Hangul text as ?", QString::fromUtf8("한ｱ😀"), "\xc7\xd1??", 2},
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->setText(c.text);
    const ClipboardText read = clipboard.GetText();
    EXPECT_EQ(read.bytes, c.bytes) << c.name;
    EXPECT_EQ(read.unfitCharacters, c.unfit) << c.name;
  }
}

TEST_F(ClipboardTest, ClearedOrNonTextClipboardGivesNoText) {
  clipboard.SetText("x");
  clipboard.Clear();
  EXPECT_EQ(clipboard.GetText().bytes, "");
  auto* image = new QMimeData;
  image->setData("image/png", "\x89PNG");
  // The clipboard takes ownership of the object, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(image);
  EXPECT_EQ(clipboard.GetText().bytes, "");
}

}  // namespace
}  // namespace tavelnor
