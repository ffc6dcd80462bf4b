/*
 * Checks that the filter chooses Japanese or English from the locale settings and then reports and
 * prints its help in that language. The choice itself is tested by calling LanguageOfLocale
 * directly. The other tests start the built program through env, so the locale they set reaches
 * the child process alone and the test process keeps its own. They compare exit statuses and whole
 * texts of standard error, or, for the help, the sets of option names found in both languages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cli/filter_language.h"
#include "tests/cli/filter_process.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

// The filter run through env(1) with `settings` ("NAME=value" sets, "-u NAME" unsets) over the
// tests' own locale, LC_ALL=C.UTF-8 and LANG=C.UTF-8.
FilterRun RunUnderLocale(const Arguments& settings, const Arguments& arguments,
                         const std::string& input = "") {
  Arguments command;
  for (const std::string& setting : settings) {
    // No shell splits the arguments, so "-u LC_ALL" has to be passed as two: substr(3) drops "-u "
    // and leaves "LC_ALL". env stops reading options at its first NAME=value, so the "-u" entries
    // must stand before the others in `settings`.
    if (setting.starts_with("-u ")) {
      command.push_back("-u");
      command.push_back(setting.substr(3));
    } else {
      command.push_back(setting);
    }
  }
  // env runs the first operand that holds no "=" and hands it what follows, so the filter's path
  // goes between the settings and its own arguments. env replaces itself with that program, which
  // makes the exit status of the run the filter's own.
  command.push_back(TAVELNOR_CONVERT_PATH);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunFilterProcess(command, input, "/usr/bin/env");
}

TEST(FilterLanguage, TheFirstLocaleSettingThatIsSetDecides) {
  // A null pointer stands for a variable that is not set, and an empty value counts the same. With
  // null, "C" and "ja_JP.UTF-8", LC_MESSAGES decides for English and LANG is not consulted; with
  // "", "" and "ja_JP.UTF-8", the choice falls through to LANG.
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    MessageLanguage expected;
  } cases[] = {
      {"ja_JP.UTF-8", nullptr, nullptr, MessageLanguage::Japanese},
      {"ja", nullptr, nullptr, MessageLanguage::Japanese},
      {"ja_JP", nullptr, nullptr, MessageLanguage::Japanese},
      {"ja_JP.utf8", nullptr, nullptr, MessageLanguage::Japanese},
      {"ja_JP.UTF-8@cjknarrow", nullptr, nullptr, MessageLanguage::Japanese},
      {nullptr, nullptr, "ja_JP.UTF-8", MessageLanguage::Japanese},
      {"", "", "ja_JP.UTF-8", MessageLanguage::Japanese},
      {nullptr, "ja_JP.UTF-8", "C", MessageLanguage::Japanese},
      {nullptr, "C", "ja_JP.UTF-8", MessageLanguage::English},
      {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", MessageLanguage::English},
      {"en_US.UTF-8", nullptr, "ja_JP.UTF-8", MessageLanguage::English},
      {"C.UTF-8", nullptr, nullptr, MessageLanguage::English},
      {"POSIX", nullptr, nullptr, MessageLanguage::English},
      {nullptr, nullptr, nullptr, MessageLanguage::English},
      {"", "", "", MessageLanguage::English},
      // Another language whose name begins with "ja" (Javanese).
      {"jv_ID.UTF-8", nullptr, nullptr, MessageLanguage::English},
      {"jam", nullptr, nullptr, MessageLanguage::English},
      // The Japanese texts are UTF-8: a terminal of another character set would show garbage.
      {"ja_JP.eucJP", nullptr, nullptr, MessageLanguage::English},
      {"ja_JP.SJIS", nullptr, nullptr, MessageLanguage::English},
  };
  for (const auto& row : cases) {
    // "(unset)" keeps a null apart from an empty value, which prints as nothing.
    SCOPED_TRACE(::testing::Message() << (row.lcAll ? row.lcAll : "(unset)") << " / "
                                      << (row.lcMessages ? row.lcMessages : "(unset)") << " / "
                                      << (row.lang ? row.lang : "(unset)"));
    EXPECT_EQ(LanguageOfLocale(row.lcAll, row.lcMessages, row.lang), row.expected);
  }
}

const std::string kUsageErrorInJapanese =
    "tavelnor-convert: --frobnicate は不明なオプションです。\n"
    "tavelnor-convert: 詳しくは 'tavelnor-convert --help' を実行して下さい。\n";
const std::string kUsageErrorInEnglish =
    "tavelnor-convert: unknown option --frobnicate\n"
    "tavelnor-convert: Try 'tavelnor-convert --help'.\n";

TEST(FilterLanguage, TheProgramReadsItsLocaleFromTheEnvironment) {
  // LC_ALL outranks the other two variables, and the tests' own locale sets it to C.UTF-8. The
  // rows about LANG and LC_MESSAGES therefore unset or empty it first; otherwise each would come
  // out English whatever the two said.
  const struct {
    const char* name;
    Arguments settings;
    const std::string& err;
  } cases[] = {
      {"LcAllJapanese", {"LC_ALL=ja_JP.UTF-8"}, kUsageErrorInJapanese},
      {"LangJapaneseMessagesC",
       {"-u LC_ALL", "LANG=ja_JP.UTF-8", "LC_MESSAGES=C"},
       kUsageErrorInEnglish},
      {"MessagesJapaneseLangC",
       {"-u LC_ALL", "LANG=C", "LC_MESSAGES=ja_JP.UTF-8"},
       kUsageErrorInJapanese},
      {"EmptyLcAllLangJapanese", {"LC_ALL=", "LANG=ja"}, kUsageErrorInJapanese},
      {"LcAllCOverJapanese", {"LC_ALL=C", "LANG=ja_JP.UTF-8"}, kUsageErrorInEnglish},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const FilterRun run = RunUnderLocale(row.settings, {"--frobnicate"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, row.err);
  }
}

// Under a Japanese locale nothing the filter says is English; the road's messages are the
// editor's own texts.
TEST(FilterLanguage, AJapaneseRunReportsInJapanese) {
  const TemporaryFolder folder;
  // 82 A0 becomes 88 9F; 82 A2 has no equivalent.
  const std::string table = folder.Write(
      "conv.dat", ConvDatFixture().Pair(0, "\x82\xA0", "\x88\x9F").Pair(1, "\x82\xA2", "").Content());
  // In the first message B0 A1 is a whole pair but the next B0 is followed by a line feed, which
  // gives error 5. The second has no Message-ID and holds an emoji that KS Code lacks, so it is
  // converted with one "?".
  const std::string folderOfMail =
      "From a\nMessage-ID: <two@example.kr>\nContent-Type: text/plain; charset=euc-kr\n\n"
      "\xB0\xA1\xB0\n\n"
      "From b\nContent-Type: text/plain; charset=UTF-8\n\n\xF0\x9F\x98\x80\n";
  // The exit status is 2 for a usage error, 1 when a text or a message could not be converted, and
  // 0 when the output was written with replacements. In "Unmapped", B0 A1 fills bytes 0 and 1, so
  // the unit AD A1 is reported at byte 2. "TableFile" names a folder as its table, which is no
  // regular file.
  const struct {
    const char* name;
    Arguments arguments;
    std::string input;
    int exitStatus;
    std::string err;
  } cases[] = {
      {"UsageError", {"--to"}, "", 2,
       "tavelnor-convert: --to の後に値がありません。\n"
       "tavelnor-convert: 詳しくは 'tavelnor-convert --help' を実行して下さい。\n"},
      {"NumberedError", {}, "\xB0\xA1\xB0\r\n", 1,
       "tavelnor-convert: エラー 5: Shift-JIS の日本語文章が混ざってませんか？\n"
       "tavelnor-convert: 　日本語を貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って"
       "下さい。\n"},
      {"Refusal", {"--mode", "7bit"}, "\x30\x21\x80", 1,
       "tavelnor-convert: この文章は、7bit ではありません。\n"},
      {"TableFile", {"--mode", "shift-jis", "--conv-dat", folder.path().string()}, "\x82\xA0", 1,
       "tavelnor-convert: エラー 53: 変換表ファイル " + folder.path().string() +
           ": 通常のファイルではありません\n"},
      {"QuestionMarks", {"--to", "ks"}, "\xEA\xB0\x80\xF0\x9F\x98\x80\xEF\xBD\xB1", 0,
       "tavelnor-convert: 変換できない文字が 2 文字あったので、「?」に置き換えました。\n"},
      {"NotAvailable", {"--mode", "shift-jis", "--conv-dat", table, "--to", "ks"},
       "\x82\xA0\x82\xA2", 0,
       "tavelnor-convert: 変換できない文字があります。\n"
       "tavelnor-convert: 変換できなかった文字は <NA> と表示します。\n"},
      {"Unmapped", {"--to", "utf-8"}, "\xB0\xA1\xAD\xA1", 0,
       "tavelnor-convert: Unicode に対応のない 1 単位を U+FFFD にしました。最初のものは入力の"
       "バイト位置 2 にあります。\n"},
      {"MailFolder", {"--mbox", "--jobs", "1"}, folderOfMail, 1,
       "tavelnor-convert: メッセージ 1（Message-ID <two@example.kr>）: 変換できなかったので、"
       "元のまま書き出しました: エラー 5: Shift-JIS の日本語文章が混ざってませんか？  　日本語を"
       "貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って下さい。\n"
       "tavelnor-convert: メッセージ 2（Message-ID なし）: 変換できない文字が 1 文字あったので、"
       "「?」に置き換えました。\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const FilterRun run = RunUnderLocale({"LC_ALL=ja_JP.UTF-8"}, row.arguments, row.input);
    EXPECT_EQ(run.exitStatus, row.exitStatus);
    // The whole of standard error is compared, so a single added or untranslated line fails the
    // row.
    EXPECT_EQ(run.err, row.err);
  }
}

// The options' names each help text shows.
std::set<std::string> OptionsIn(const std::string& help) {
  std::set<std::string> options;
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
    // A name runs on through lower-case letters and hyphens, so "--to=CODE" gives "--to" and
    // "--no-hangul-only" stays whole. The search starts past the two hyphens, so each round moves
    // forward. For a name that ends the text, `end` is npos: substr stops at the end of the text
    // and the next find ends the loop.
    const std::size_t end = help.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at + 2);
    options.insert(help.substr(at, end - at));
    at = end;
  }
  return options;
}

TEST(FilterLanguage, HelpInEitherLanguageShowsEveryOption) {
  // With no settings the run keeps the tests' C.UTF-8 locale, which gives the English text.
  const FilterRun english = RunUnderLocale({}, {"--help"});
  const FilterRun japanese = RunUnderLocale({"LC_ALL=ja_JP.UTF-8"}, {"--help"});
  EXPECT_EQ(japanese.exitStatus, 0);
  EXPECT_TRUE(english.out.starts_with("Usage: tavelnor-convert ")) << english.out;
  EXPECT_TRUE(japanese.out.starts_with("使い方: tavelnor-convert ")) << japanese.out;
  // Two empty sets would be equal too, so this lower bound makes sure that options were found
  // before the sets are compared.
  EXPECT_GE(OptionsIn(english.out).size(), 12u);
  EXPECT_EQ(OptionsIn(japanese.out), OptionsIn(english.out));
}

}  // namespace
}  // namespace tavelnor
