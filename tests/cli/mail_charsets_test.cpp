// Mail text in other charsets than Korean: read by its label as the Unicode text it is, never
// as Korean bytes; written as it came into UTF-8, by KS X 1001 into the Korean codes.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/filter_process.h"

namespace tavelnor {
namespace {

// A Korean message whose From is a Latin-1 name, To a UTF-8 word, Subject ISO-2022-JP
// (まみむめも), with parts in UTF-8 (똠 햏 😀 —, none in KS X 1001), Latin-1, KOI8-R and EUC-KR.
const std::string kMessage =
    "From: =?iso-8859-1?Q?Hans_M=FCller?= <hans@example.de>\n"
    "To: =?UTF-8?B?Iua8ouWtlyI=?= <x@example.jp>\n"
    "Subject: =?ISO-2022-JP?B?GyRCJF4kXyRgJGEkYhsoQg==?=\n"
    "MIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=\"b\"\n"
    "\n"
    "--b\n"
    "Content-Type: text/plain; charset=utf-8\n"
    "Content-Transfer-Encoding: base64\n"
    "\n"
    "65igIO2WjyDwn5iAIOKAlAo=\n"
    "--b\n"
    "Content-Type: text/plain; charset=iso-8859-1\n"
    "Content-Transfer-Encoding: 8bit\n"
    "\n"
    "Fouch\xE9 has\n"
    "--b\n"
    "Content-Type: text/plain; charset=koi8-r\n"
    "Content-Transfer-Encoding: 8bit\n"
    "\n"
    "\xF0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2\n"
    "--b\n"
    "Content-Type: text/plain; charset=euc-kr\n"
    "Content-Transfer-Encoding: 8bit\n"
    "\n"
    "\xC7\xD1\xB1\xB9\xBE\xEE \xBA\xBB\xB9\xAE\n"
    "--b--\n";

// The reading view's fields after the three above: its label names the charset written.
std::string HeaderAfterFields(const std::string& charset) {
  return "MIME-Version: 1.0\nContent-Type: text/plain; charset=" + charset +
         "\nContent-Transfer-Encoding: 8bit\n\n";
}

TEST(MailCharsets, LabelledTextIntoUtf8IsTheTextItself) {
  const FilterRun run = RunFilterProcess({"--mime", "--to", "utf-8"}, kMessage);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "From: Hans Müller <hans@example.de>\n"
            "To: \"漢字\" <x@example.jp>\n"
            "Subject: まみむめも\n" +
                HeaderAfterFields("utf-8") +
                "[text/plain]\n똠 햏 😀 —\n"
                "[text/plain]\nFouché has\n"
                "[text/plain]\nПривет мир\n"
                "[text/plain]\n한국어 본문\n");
  EXPECT_EQ(run.err, "");
}

// KS X 1001 holds kana, hanja and Cyrillic; what it lacks becomes "?", counted, and the
// message is converted all the same.
TEST(MailCharsets, LabelledTextIntoKsIsReadAsItReads) {
  const FilterRun run = RunFilterProcess({"--mime", "--to", "ks"}, kMessage);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out,
            "From: Hans M?ller <hans@example.de>\n"
            "To: \"\xF9\xD3\xED\xAE\" <x@example.jp>\n"
            "Subject: \xAA\xDE\xAA\xDF\xAA\xE0\xAA\xE1\xAA\xE2\n" +
                HeaderAfterFields("euc-kr") +
                "[text/plain]\n? ? ? ?\n"
                "[text/plain]\nFouch? has\n"
                "[text/plain]\n\xAC\xB1\xAC\xE2\xAC\xDA\xAC\xD3\xAC\xD6\xAC\xE4 \xAC\xDE\xAC\xDA\xAC\xE2\n"
                "[text/plain]\n\xC7\xD1\xB1\xB9\xBE\xEE \xBA\xBB\xB9\xAE\n");
  EXPECT_EQ(run.err,
            "tavelnor-convert: 6 character(s) could not be converted and were replaced with "
            "\"?\"\n");
}

TEST(MailCharsets, HeaderWordsThatCannotBeReadStayWithALine) {
  const std::string message =
      "Subject: =?x-unknown?Q?abc?= =?x-unknown?Q?def?= and =?UTF-8?Q?a=1B[2Jb?=\n"
      "\n"
      "body\n";
  const FilterRun run = RunFilterProcess({"--mime", "--to", "utf-8"}, message);
  EXPECT_EQ(run.exitStatus, 0);
  // The escape of the last word, which would clear the terminal, is shown as U+FFFD.
  // No MIME-Version came: the reading view, which is MIME, adds one.
  EXPECT_EQ(run.out,
            "Subject: =?x-unknown?Q?abc?= =?x-unknown?Q?def?= and a\xEF\xBF\xBD[2Jb\n"
            "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
            "Content-Transfer-Encoding: 7bit\n\nbody\n");
  EXPECT_EQ(run.err,
            "tavelnor-convert: encoded words in a charset that cannot be read are kept as they "
            "came: =?x-unknown?Q?abc?= =?x-unknown?Q?def?=\n");
  const FilterRun ks = RunFilterProcess({"--mime", "--to", "ks"}, message);
  EXPECT_EQ(ks.exitStatus, 0);
  EXPECT_EQ(ks.out,
            "Subject: =?x-unknown?Q?abc?= =?x-unknown?Q?def?= and a?[2Jb\n"
            "MIME-Version: 1.0\nContent-Type: text/plain; charset=euc-kr\n"
            "Content-Transfer-Encoding: 7bit\n\nbody\n");
}

// Outlook's ks_c_5601-1987 is CP949: 똠 (8C 63) and 녿 (86 EB) are syllables KS X 1001 lacks.
TEST(MailCharsets, Cp949BodyIsReadAsCp949) {
  const std::string message =
      "Subject: x\n"
      "Content-Type: text/plain; charset=ks_c_5601-1987\n"
      "Content-Transfer-Encoding: 8bit\n"
      "\n"
      "\x8C\x63\xB0\xA1 \x86\xEB\xA4\xBC\n";
  const FilterRun utf8 = RunFilterProcess({"--mime", "--to", "utf-8"}, message);
  EXPECT_EQ(utf8.out,
            "Subject: x\nMIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
            "Content-Transfer-Encoding: 8bit\n\n똠가 녿ㅌ\n");
  EXPECT_EQ(utf8.err, "");
  const FilterRun shiftKs = RunFilterProcess({"--mime", "--to", "shift-ks"}, message);
  EXPECT_EQ(shiftKs.exitStatus, 0);
  EXPECT_EQ(shiftKs.out,
            "Subject: x\nMIME-Version: 1.0\nContent-Type: text/plain; charset=x-shift-ks\n"
            "Content-Transfer-Encoding: 8bit\n\n?\x88\x9F ?\x82\xBA\n");
  EXPECT_EQ(shiftKs.err,
            "tavelnor-convert: 2 character(s) could not be converted and were replaced with "
            "\"?\"\n");
}

}  // namespace
}  // namespace tavelnor
