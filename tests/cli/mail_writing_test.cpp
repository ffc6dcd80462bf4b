// The pieces of the mail the filter writes, in-process: header words, transfer encodings, the
// base64 check, and the text of HTML.
#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/gmime_support.h"
#include "cli/header_words.h"
#include "cli/html_text.h"
#include "cli/transfer_encoding.h"
#include "core/messages/messages.h"
#include "core/gateway/quoted_printable.h"

namespace tavelnor {
namespace {

// Both kUtf8 and kKs name DocumentCode::Ks; only the utf8 flag tells the two outputs apart.
constexpr FilterCode kUtf8{.code = DocumentCode::Ks, .utf8 = true};
constexpr FilterCode kKs{.code = DocumentCode::Ks, .utf8 = false};
constexpr FilterCode kIso{.code = DocumentCode::Iso2022Kr, .utf8 = false};

// The field's value as a mail library reads it back, in UTF-8.
std::string DecodedByGMime(const Text& field) {
  StartGMime();
  // The name goes with its colon, and then the LFs of the folding, so that the decoder gets one
  // line. The blanks that follow each fold stay. Only LF is erased, which suits fields written
  // with "\n" as their line end.
  const std::size_t colon = field.find(':');
  std::string value = field.substr(colon + 1);
  std::erase(value, '\n');
  const GMemoryPtr<char> decoded(g_mime_utils_header_decode_text(nullptr, value.c_str()));
  std::string text(decoded.get());
  // The blank after the colon is not part of the value. The text must hold something other than
  // blanks: for none, the search gives npos and substr throws.
  return text.substr(text.find_first_not_of(' '));
}

TEST(HeaderWords, ReadBackAsTheTextWithWordsOfMailsLength) {
  std::string longKorean;
  // Each round adds 10 bytes of UTF-8, three for each syllable and one blank, so the value comes
  // to 403 bytes with its "end". That is far more than one encoded word holds, and the blanks
  // between Korean words must survive the split.
  for (int index = 0; index < 40; ++index) longKorean += "한국어 ";
  const struct {
    const char* name;
    FilterCode to;
    // For KS Code and ISO-2022-KR output alike this is KS Code bytes: IsoParameter passes
    // \xBA\xB8, not escape sequences.
    std::string value;  // in the message's code
    std::string utf8;   // as read back
  } cases[] = {
      {"Utf8Name", kUtf8, "김민수 <minsu@example.co.kr>", "김민수 <minsu@example.co.kr>"},
      {"Utf8Long", kUtf8, longKorean + "end", longKorean + "end"},
      {"KsQuoted", kKs, "\"\xB1\xE8\" <a@b>", "\"김\" <a@b>"},
      {"IsoParameter", kIso, "attachment; filename=\"\xBA\xB8\xB0\xED.pdf\"",
       "attachment; filename=\"보고.pdf\""},
      {"AsciiStays", kUtf8, "plain words only", "plain words only"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Text field = EncodedHeaderField("Subject", row.value, row.to, "\n");
    EXPECT_TRUE(field.starts_with("Subject: "));
    EXPECT_TRUE(field.ends_with("\n"));
    EXPECT_EQ(DecodedByGMime(field), row.utf8) << field;
    for (std::size_t at = field.find("=?"); at != Text::npos; at = field.find("=?", at + 2)) {
      const std::size_t end = field.find("?=", at + 2);
      ASSERT_NE(end, Text::npos);
      // "=?charset?B?" then the base64: its own "?=" comes after the third "?".
      const std::size_t close = field.find("?=", field.find('?', field.find('?', at + 2) + 1) + 1);
      // `close` is at the closing "?=", so adding 2 counts the whole word, both delimiters
      // included, against the 75 characters RFC 2047 allows.
      EXPECT_LE(close + 2 - at, 75u) << field;
      // The next search starts behind this "?=", so its "=" cannot be taken for the start of
      // another word.
      at = close;
    }
    // Where char is signed, a high byte is negative and would pass as less than 0x80 without the
    // cast.
    for (const char c : field) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
  }
}

// The limit of 998 bytes leaves out the line end: 998 letters and CR LF stay 7bit, while 999 and a
// bare LF need Quoted-Printable although all are ASCII.
TEST(TransferEncoding, FitsTheBytes) {
  EXPECT_EQ(FittingTransferEncoding("plain\r\ntext\r\n"), TransferEncoding::SevenBit);
  EXPECT_EQ(FittingTransferEncoding("\xB0\xA1\r\n"), TransferEncoding::EightBit);
  EXPECT_EQ(FittingTransferEncoding(std::string(998, 'a') + "\r\n"), TransferEncoding::SevenBit);
  EXPECT_EQ(FittingTransferEncoding(std::string(999, 'a') + "\n"),
            TransferEncoding::QuotedPrintable);
}

// A line longer than mail allows comes back whole from its Quoted-Printable.
TEST(TransferEncoding, QuotedPrintableDecodesBack) {
  // Besides its length the text has what a careless encoder loses: a high byte pair, a literal
  // "=", and blanks just before line ends.
  const std::string text = std::string(1500, 'a') + "\xB0\xA1 = end \r\nnext line \r\n";
  const Text encoded = Encoded(text, TransferEncoding::QuotedPrintable, CrLf);
  for (std::size_t at = 0; at < encoded.size();) {
    const std::size_t end = encoded.find(CrLf, at);
    // The 76 characters leave out CR LF but count the "=" of a soft break. The last line needs its
    // CR LF too, or npos makes the length huge.
    EXPECT_LE(end - at, 76u);
    at = end + 2;
  }
  EXPECT_EQ(DecodeQuotedPrintable(encoded), text);
}

TEST(Base64Check, SaysWhyTheContentDoesNotDecodeWhole) {
  // Line ends do not count as content. In "sKGwo" one character is left over after a group of
  // four; in "sK===" the padding is one longer than the group has room for, and that too is told
  // as cut short. Padding is a fault only when more base64 follows it, as in the first row but not
  // the second.
  const struct {
    const char* encoded;
    std::optional<FilterMessage> fault;
  } cases[] = {
      {"sKE=\r\nsKGw\r\n", FilterMessage::Base64AfterPadding},
      {"sKGw\r\nsKE=\r\n", std::nullopt},
      {"sKGwoQ==\n", std::nullopt},
      {"sKGwo\n", FilterMessage::Base64CutShort},
      {"sKGw*KE=\n", FilterMessage::Base64NotBase64},
      {"sK===\n", FilterMessage::Base64CutShort},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.encoded);
    EXPECT_EQ(Base64Fault(row.encoded), row.fault);
  }
}

TEST(HtmlText, BlocksAreLinesAndLinksKeepTheirAddress) {
  const std::string html =
      "<html><head><title>t</title><style>p{}</style></head><body>"
      "<script>document.write('no')</script>"
      "<h1>Title</h1><p>one   two\n three<br>four</p>"
      "<div>a <a href=\"http://x.kr/\">link</a> and <a href=\"mailto:m@x.kr\">m@x.kr</a></div>"
      "<table><tr><td>c1</td><td>c2</td></tr></table><pre>  kept\n  as is</pre>"
      "</body></html>";
  // Title, style and script leave nothing. Runs of blanks and line ends become one blank except in
  // pre, and cells of a row are parted by a blank. A link's address follows its text, but not
  // where a mailto address is already the text.
  EXPECT_EQ(HtmlText(html),
            "Title\none two three\nfour\na link <http://x.kr/> and m@x.kr\nc1 c2\n"
            "  kept\n  as is\n");
}

TEST(HtmlText, DeclaredCharsetIsTheMetaElements) {
  // Lowercased before comparing, so the case in which the charset comes back is left open.
  EXPECT_EQ(AsciiLowercase(HtmlDeclaredCharset(
                "<html><head><meta charset=\"EUC-KR\"></head><body>x</body></html>")),
            "euc-kr");
  EXPECT_EQ(HtmlDeclaredCharset("<p>no meta</p>"), "");
}

}  // namespace
}  // namespace tavelnor
