/*
 * Checks that PasteErrorMessage turns an error number into the text for a failed paste, in
 * Japanese unless English is asked for.
 */
#include "core/paste_error_message.h"

#include <gtest/gtest.h>

#include "core/error_kinds.h"

namespace tavelnor {
namespace {

TEST(PasteErrorMessage, ChoosesTheTextByNumber) {
  // Numbers without a text of their own, here 6 and ErrFileNotFound, share a general sentence with
  // the number filled in.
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

// The filter's English texts, chosen the same way.
TEST(PasteErrorMessage, ChoosesTheEnglishTextByNumber) {
  // The advice differs by language: English names a command-line option where Japanese names a
  // menu, so a change to one is not simply translated into the other.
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
