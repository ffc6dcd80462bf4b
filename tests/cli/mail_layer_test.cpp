// The mail layer of the filter in-process: header words, the progress line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/mail_road.h"
#include "cli/mbox_progress.h"
#include "cli/mime_header.h"

namespace tavelnor {
namespace {

// 가 and 한 in KS Code.
const std::string kGa = "\xB0\xA1";
const std::string kHan = "\xC7\xD1";

Text HeaderValue(TextView raw, MailTextConverter& converter) {
  Text value;
  AppendHeaderValue(value, raw, converter);
  return value;
}

Text Converted(MailTextConverter& converter, TextView bytes, std::string_view charset) {
  Text text;
  converter.Append(text, bytes, charset, SpecialConversion::None);
  return text;
}

TEST(HeaderValue, EncodedWordsTakeTheRoadByTheirCharset) {
  const struct {
    const char* name;
    std::string raw;
    std::string ks;
  } cases[] = {
      {"EucKrBase64", "=?EUC-KR?B?sKE=?=", kGa},
      {"LowerCaseLabelAndEncoding", "=?euc-kr?b?sKE=?=", kGa},
      {"KsC5601Q", "=?ks_c_5601-1987?Q?=B0=A1?=", kGa},
      {"QUnderscoreIsASpace", "=?EUC-KR?Q?=B0=A1_=C7=D1?=", kGa + " " + kHan},
      {"LanguageAfterTheCharset", "=?EUC-KR*ko?B?sKE=?=", kGa},
      {"Utf8", "=?UTF-8?B?6rCA?=", kGa},
      {"Iso2022Kr", "=?ISO-2022-KR?B?GyQpQw4wIQ8=?=", kGa},
      // A gateway's label: KS Code called ISO-8859-1 is still KS Code.
      {"LyingLatin1Label", "=?ISO-8859-1?Q?=B0=A1=C7=D1?=", kGa + kHan},
      // The road's detection overrules a Korean label too: these bytes are Shift-KS.
      {"ShiftKsLabelledEucKr", "=?EUC-KR?Q?=88=9F?=", kGa},
      {"UnknownCharsetStaysAsItCame", "=?x-unknown?Q?abc?=", "=?x-unknown?Q?abc?="},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const MailRoad road;
    MailTextConverter converter(road);
    EXPECT_EQ(HeaderValue(row.raw, converter), row.ks);
  }
}

TEST(HeaderValue, WordsJoinAndTextStays) {
  const struct {
    const char* name;
    std::string raw;
    std::string ks;
  } cases[] = {
      // Base64 cut a character in two; the two words join before the road sees them.
      {"CharacterSplitBetweenWords", "=?EUC-KR?B?sA==?=\r\n =?EUC-KR?B?oQ==?=", kGa},
      {"BlanksBetweenWordsGo", "Re: =?EUC-KR?Q?=B0=A1?=  =?EUC-KR?Q?=C7=D1?= end",
       "Re: " + kGa + kHan + " end"},
      {"TwoCharsets", "=?UTF-8?B?6rCA?= =?EUC-KR?Q?=C7=D1?=", kGa + kHan},
      {"InsideQuotes", "\"=?EUC-KR?B?sKE=?=\" <kim@example.kr>", "\"" + kGa + "\" <kim@example.kr>"},
      {"RawEightBitText", "\xB0\xA1 abc", kGa + " abc"},
      {"FoldedAndTrimmed", " a\r\n\tb \r\n", "a\tb"},
      {"MalformedWordStays", "=?EUC-KR?X?abc?= =?EUC-KR?B?sKE", "=?EUC-KR?X?abc?= =?EUC-KR?B?sKE"},
      {"BlankInsideAWordIsNoWord", "=?EUC-KR?Q?a b?=", "=?EUC-KR?Q?a b?="},
      {"QWordThatIsNoQuotedPrintableStays", "=?EUC-KR?Q?=b0=a1?= =?EUC-KR?Q?=C7=D1?=",
       "=?EUC-KR?Q?=b0=a1?= " + kHan},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const MailRoad road;
    MailTextConverter converter(road);
    EXPECT_EQ(HeaderValue(row.raw, converter), row.ks);
  }
}

TEST(MailText, UnicodeTextIsCountedWhereItLosesCharacters) {
  const MailRoad road;
  MailTextConverter converter(road);
  // 가 and U+1F600, which no code here has; then UTF-8 that a label calls EUC-KR, which the
  // road recognises itself; a byte order mark is no character.
  EXPECT_EQ(Converted(converter, "\xEA\xB0\x80\xF0\x9F\x98\x80", "utf-8"), kGa + "?");
  EXPECT_EQ(Converted(converter, "\xEA\xB0\x80\xED\x95\x9C", "euc-kr"), kGa + kHan);
  EXPECT_EQ(Converted(converter, "\xEF\xBB\xBF\xEA\xB0\x80", "UTF-8"), kGa);
  EXPECT_EQ(converter.unfitCharacters(), 1u);
}

TEST(MailText, LoneLineFeedsBecomeTheRoadsLineBreak) {
  const MailRoad road;
  MailTextConverter converter(road);
  EXPECT_EQ(Converted(converter, "a\nb\r\nc\n", ""), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(Converted(converter, "\xB0\xA1\n", "EUC-KR"), kGa + "\r\n");
}

TEST(MboxProgress, LineShowsTheTimeLeftWhenTheSizeIsKnown) {
  EXPECT_EQ(MboxProgressLine(3, 2'000'000, 1.0, 10'000'000), "3 messages, 2.0 MB/s, 0:04 left");
  EXPECT_EQ(MboxProgressLine(3, 2'000'000, 1.0, std::nullopt), "3 messages, 2.0 MB/s");
  EXPECT_EQ(MboxProgressLine(1000, 150'000'000, 2.0, 4'650'000'000),
            "1000 messages, 75.0 MB/s, 1:00 left");
}

}  // namespace
}  // namespace tavelnor
