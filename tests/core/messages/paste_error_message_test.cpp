/*
 * Checks the message for a failed paste, in Japanese by default and in English on request.
 * PasteErrorMessage goes by the error number, while CurrentPasteErrorMessage goes by the exception
 * being handled. The two have to agree on an ordinary error; only a left-over pair gets a message
 * with details of its own.
 */
#include "core/messages/paste_error_message.h"

#include <gtest/gtest.h>

#include "core/messages/error_kinds.h"
#include "core/messages/left_over_pair.h"

namespace tavelnor {
namespace {

TEST(PasteErrorMessage, ChoosesTheTextByNumber) {
  // 6 and ErrFileNotFound get the general sentence, which carries the number.
  const struct {
    int number;
    Text expected;
  } cases[] = {
      {ErrOutOfStringSpace, "貼り付ける文章が長すぎます"},
      {ErrOutOfMemory, "これ以上貼り付けることはできません"},
      {ErrInvalidArgument,
       "Shift-JIS の日本語文章が混ざってませんか？\r\n\r\n"
       "　日本語を貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って下さい。"},
      {6, "エラーが発生しました（エラー番号 6）"},
      {ErrFileNotFound, "エラーが発生しました（エラー番号 53）"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(PasteErrorMessage(row.number), row.expected);
  }
}

// The message of the error being handled: a left-over pair is named with its place, any other
// error gets the text of its number.
TEST(PasteErrorMessage, CurrentErrorNamesALeftOverPair) {
  // Throws and catches here because CurrentPasteErrorMessage has to run while the exception is
  // being handled. An empty text means that nothing was thrown, and it matches none of the
  // expected messages.
  const auto messageOf = [](auto raise) {
    try {
      raise();
    } catch (...) {
      return CurrentPasteErrorMessage();
    }
    return Text();
  };
  // The code is shown as its two bytes, FAB1 as FA B1, then come line and character.
  EXPECT_EQ(messageOf([] { throw LeftOverPairError({0xFAB1, 12, 3}); }),
            "変換表にない文字 FA B1 が 12 行目の 3 文字目にあるため、変換できませんでした。\r\n"
            "この文字を取り除くか、conv.dat にこの文字の行を加えて下さい。");
  EXPECT_EQ(messageOf([] { Raise(ErrInvalidArgument); }), PasteErrorMessage(ErrInvalidArgument));
  EXPECT_EQ(messageOf([] { Raise(ErrFileNotFound); }), PasteErrorMessage(ErrFileNotFound));
}

// The filter's English texts, chosen the same way.
TEST(PasteErrorMessage, ChoosesTheEnglishTextByNumber) {
  const struct {
    int number;
    Text expected;
  } cases[] = {
      {ErrOutOfMemory, "no more text can be pasted"},
      {ErrInvalidArgument,
       "the text seems to hold Japanese Shift-JIS text\r\n\r\n"
       "to paste Japanese, use the Shift-JIS conversion (--mode shift-jis)"},
      {ErrFileNotFound, "an error occurred (error number 53)"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.number);
    EXPECT_EQ(PasteErrorMessage(row.number, MessageLanguage::English), row.expected);
  }
}

}  // namespace
}  // namespace tavelnor
