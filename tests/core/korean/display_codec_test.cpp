/*
 * Checks the mapping between document bytes and the code points shown for them, in both directions
 * and for three charsets. Tables fix exact results, while sweeps over byte pairs and seeded random
 * texts demand that encoding what was decoded gives back the same bytes. That holds even for bytes
 * without a character, because they decode to private-use code points that carry their values. The
 * map between unit indexes and byte offsets is checked against the same decoding, one unit at a
 * time.
 */
#include "core/korean/display_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/ks_pair.h"

namespace tavelnor {
namespace {

constexpr FontCharset AllCharsets[] = {FontCharset::ShiftKs, FontCharset::Ks,
                                       FontCharset::Japanese};

const char* NameOf(FontCharset charset) {
  switch (charset) {
    case FontCharset::ShiftKs: return "ShiftKs";
    case FontCharset::Ks: return "Ks";
    case FontCharset::Japanese: return "Japanese";
  }
  return "?";
}

Text Encoded(FontCharset charset, std::u32string_view text) {
  const DisplayEncoding encoding = EncodeForDisplay(charset, text);
  // The check is non-fatal because a function that returns a value cannot use ASSERT_FALSE. The
  // message is built only when the check fails, so the index is read only when there is one.
  EXPECT_FALSE(encoding.refusedIndex.has_value()) << "refused at " << *encoding.refusedIndex;
  return encoding.bytes;
}

struct DecodeCase {
  const char* name;
  FontCharset charset;
  Text bytes;
  std::u32string shown;
};

TEST(DisplayCodec, DecodesOneCodePointPerUnitAndEncodesBack) {
  using enum FontCharset;
  // A byte or pair without a character becomes 0xF0000 plus its value: B0 gives U+F00B0, C9 A1
  // gives U+FC9A1. In Ks, B0 41 is no pair, so B0 stands alone and 41 stays A, whereas in Japanese
  // the lead 81 takes even a CR and leaves the LF as a lone one. 87 90 must stay unmapped although
  // it is a second code for ≒: that character encodes to 81 E0, and the original bytes would be
  // lost.
  const DecodeCase cases[] = {
      {.name = "AsciiAndTab", .charset = Ks, .bytes = "A\t~", .shown = U"A\t~"},
      {.name = "KsHangul", .charset = Ks, .bytes = "\xB0\xA1\xC7\xD1", .shown = U"가한"},
      {.name = "KsPairNeedsBothBytesInRange",
       .charset = Ks,
       .bytes = "\xB0\x41",
       .shown = U"\U000F00B0A"},
      {.name = "KsLoneByteAtEnd", .charset = Ks, .bytes = "A\xB0", .shown = U"A\U000F00B0"},
      {.name = "KsHighSingleBytes",
       .charset = Ks,
       .bytes = "\x80\xA0\xFF",
       .shown = U"\U000F0080\U000F00A0\U000F00FF"},
      {.name = "KsUnmappedPair", .charset = Ks, .bytes = "\xC9\xA1", .shown = U"\U000FC9A1"},
      {.name = "KsOddRunEndsInLoneByte",
       .charset = Ks,
       .bytes = "\xA1\xA1\xA1",
       .shown = U"\u3000\U000F00A1"},
      {.name = "ShiftKsHangul", .charset = ShiftKs, .bytes = "\x88\x9F\x94\x70", .shown = U"가한"},
      {.name = "ShiftKsHalfWidthKatakana",
       .charset = ShiftKs,
       .bytes = "\xA1\xB1\xDF",
       .shown = U"\uFF61\uFF71\uFF9F"},
      {.name = "ShiftKsTrail7FIsNoKsPair",
       .charset = ShiftKs,
       .bytes = "\x88\x7F",
       .shown = U"\U000F887F"},
      {.name = "ShiftKsLeadF0", .charset = ShiftKs, .bytes = "\xF0\x40", .shown = U"\U000FF040"},
      {.name = "ShiftKsLeadAtEnd", .charset = ShiftKs, .bytes = "A\x88", .shown = U"A\U000F0088"},
      {.name = "ShiftKsByteA0",
       .charset = ShiftKs,
       .bytes = "\xA0\xFD",
       .shown = U"\U000F00A0\U000F00FD"},
      {.name = "JapaneseKana", .charset = Japanese, .bytes = "\x82\xA0\xB1", .shown = U"あｱ"},
      {.name = "JapaneseSecondCodeOfACharacter",
       .charset = Japanese,
       .bytes = "\x87\x90\x81\xE0",
       .shown = U"\U000F8790≒"},
      {.name = "JapaneseKsMojibake", .charset = Japanese, .bytes = "\xB0\xA1", .shown = U"ｰ｡"},
      {.name = "JapaneseUnmappedSingles",
       .charset = Japanese,
       .bytes = "\x80\xA0",
       .shown = U"\U000F0080\U000F00A0"},
      {.name = "JapaneseLeadTakesCr",
       .charset = Japanese,
       .bytes = "\x81\r\n",
       .shown = U"\U000F810D\u2028"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeForDisplay(c.charset, c.bytes), c.shown);
    EXPECT_EQ(Encoded(c.charset, c.shown), c.bytes);
  }
}

TEST(DisplayCodec, ControlBytesShowAsControlPicturesCrLfAsOneLineBreakAndLfAsAnother) {
  // The length is given because the text holds a NUL, at which a plain literal would end. A
  // control byte shows as U+2400 plus its value, so a lone CR is U+240D. CR LF becomes one \n and
  // a lone LF becomes U+2028; thus CR CR LF gives U+240D and then \n.
  const Text bytes("\x1B$)C\x0E\x0F|\r|\n|\r\r\n|\x00|\x1F|\r\n\n\n\r", 24);
  const std::u32string shown =
      U"\u241B$)C\u240E\u240F|\u240D|\u2028|\u240D\n|\u2400|\u241F|\n\u2028\u2028\u240D";
  for (FontCharset charset : AllCharsets) {
    SCOPED_TRACE(NameOf(charset));
    EXPECT_EQ(DecodeForDisplay(charset, bytes), shown);
    EXPECT_EQ(Encoded(charset, shown), bytes);
  }
}

// CR LF counts as one break, not two. U+2028 alone gives a bare LF, since decoding uses it for
// exactly that byte.
TEST(DisplayCodec, EncodesEveryLineBreakTheWidgetGivesAsCrLfAndTheLineSeparatorAsLf) {
  EXPECT_EQ(Encoded(FontCharset::ShiftKs, U"a\nb\rc\r\nd\u2028e\u2029f"),
            "a\r\nb\r\nc\r\nd\ne\r\nf");
}

TEST(DisplayCodec, EncodesTypedCharactersIntoTheCharset) {
  // The literals are split before A because a hex escape takes in every hex digit that follows,
  // and A is one.
  EXPECT_EQ(Encoded(FontCharset::ShiftKs, U"한A"), "\x94\x70" "A");
  EXPECT_EQ(Encoded(FontCharset::Ks, U"한A"), "\xC7\xD1" "A");
  EXPECT_EQ(Encoded(FontCharset::Japanese, U"亜A"), "\x88\x9F" "A");
  EXPECT_EQ(Encoded(FontCharset::Japanese, U"\u301C"), "\x81\x60");
}

// The index counts code points, not bytes: あ takes two bytes in Japanese, yet the 가 after it is
// refused at 1.
struct RefusalCase {
  const char* name;
  FontCharset charset;
  std::u32string typed;
  std::size_t refusedIndex;
};

TEST(DisplayCodec, RefusesACharacterTheCharsetCannotHold) {
  using enum FontCharset;
  // A private-use unit is accepted only if decoding could have produced it. U+FB041 would mean B0
  // 41, which Ks decodes as two units; U+F4141 would need 41 as a lead byte; U+100000 lies past
  // 0xF0000 plus the largest pair value, 0xFFFF.
  const RefusalCase cases[] = {
      {.name = "HangulInJapanese", .charset = Japanese, .typed = U"あ가", .refusedIndex = 1},
      {.name = "HalfWidthKatakanaInKs", .charset = Ks, .typed = U"가ｱ", .refusedIndex = 1},
      {.name = "AcuteInShiftKs", .charset = ShiftKs, .typed = U"e\u00E9", .refusedIndex = 1},
      {.name = "EmojiInKs", .charset = Ks, .typed = U"\U0001F600", .refusedIndex = 0},
      {.name = "UnmappedUnitThatIsNoKsPair",
       .charset = Ks,
       .typed = U"\U000FB041",
       .refusedIndex = 0},
      {.name = "UnmappedUnitWithoutLead",
       .charset = Japanese,
       .typed = U"\U000F4141",
       .refusedIndex = 0},
      {.name = "PastThePrivateUseUnits",
       .charset = ShiftKs,
       .typed = U"\U00100000",
       .refusedIndex = 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayEncoding encoding = EncodeForDisplay(c.charset, c.typed);
    // Fatal, because the next line reads the index.
    ASSERT_TRUE(encoding.refusedIndex.has_value());
    EXPECT_EQ(*encoding.refusedIndex, c.refusedIndex);
  }
}

// Every one- and two-byte text decodes to units that encode back, in every charset.
TEST(DisplayCodec, EveryByteAndPairRoundTrips) {
  for (FontCharset charset : AllCharsets) {
    SCOPED_TRACE(NameOf(charset));
    for (unsigned first = 0; first <= 0xFF; ++first) {
      // The second byte also stands at the end of the text, so a lead cut off from its trail is
      // covered: in Ks, 41 B0 gives A and U+F00B0.
      for (unsigned second = 0; second <= 0xFF; ++second) {
        const Text bytes{static_cast<char>(first), static_cast<char>(second)};
        const std::u32string shown = DecodeForDisplay(charset, bytes);
        ASSERT_EQ(Encoded(charset, shown), bytes) << std::hex << first << " " << second;
      }
    }
  }
}

TEST(DisplayCodec, ShiftKsShowsTheKsCharacterOfEveryPair) {
  for (unsigned first = 0xA1; first <= 0xFE; ++first) {
    for (unsigned second = 0xA1; second <= 0xFE; ++second) {
      const long code = ShiftKsCodeOfKsPair(first, second);
      const Text ks{static_cast<char>(first), static_cast<char>(second)};
      // The high byte of the code is the lead and the low byte the trail. B0 A1 in Ks and 88 9F in
      // ShiftKs both show 가.
      const Text shiftKs{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
      const std::u32string shown = DecodeForDisplay(FontCharset::Ks, ks);
      // An unmapped unit carries the bytes of its own code, so the two charsets cannot be expected
      // to show the same one.
      if (shown[0] >= FirstUnmappedUnit) continue;
      ASSERT_EQ(DecodeForDisplay(FontCharset::ShiftKs, shiftKs), shown)
          << std::hex << first << " " << second;
    }
  }
}

// Random texts weighted towards the bytes where units begin, end and split.
Text RandomText(std::mt19937& random) {
  static constexpr unsigned char Edges[] = {0x00, 0x09, 0x0A, 0x0D, 0x1B, 0x0E, 0x0F, 0x40,
                                            0x7E, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xA1, 0xB0,
                                            0xC9, 0xDF, 0xE0, 0xEF, 0xF0, 0xFC, 0xFD, 0xFE, 0xFF};
  std::uniform_int_distribution<std::size_t> length(0, 300);
  std::uniform_int_distribution<unsigned> byte(0, 0xFF);
  // Both ends of the distribution are inclusive, hence the last index and not the size.
  std::uniform_int_distribution<std::size_t> edge(0, std::size(Edges) - 1);
  Text text(length(random), '\0');
  // About half of the bytes come from the whole range and half from Edges.
  for (char& c : text) c = static_cast<char>(byte(random) % 2 ? byte(random) : Edges[edge(random)]);
  return text;
}

TEST(DisplayCodec, RandomTextsRoundTripAndMapUnitsToBytes) {
  for (FontCharset charset : AllCharsets) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
      SCOPED_TRACE(testing::Message() << NameOf(charset) << " seed " << seed);
      std::mt19937 random(seed);
      const Text bytes = RandomText(random);
      const std::u32string shown = DecodeForDisplay(charset, bytes);
      ASSERT_EQ(Encoded(charset, shown), bytes);

      const DisplayUnitMap map(charset, bytes);
      ASSERT_EQ(map.UnitCount(), shown.size());
      // The sum of the widths so far, which has to equal the start of each unit in the map.
      std::size_t offset = 0;
      for (std::size_t unit = 0; unit < shown.size(); ++unit) {
        ASSERT_EQ(map.ByteOffsetOfUnit(unit), offset);
        const std::size_t width = DisplayUnitWidthAt(charset, bytes, offset);
        // A unit cut out by its width must decode alone to the same code point. A width of 1 at a
        // CR LF would fail here, as the CR alone shows U+240D.
        ASSERT_EQ(DecodeForDisplay(charset, TextView(bytes).substr(offset, width)),
                  shown.substr(unit, 1));
        // Every byte of a unit leads back to it, not just the first.
        for (std::size_t k = 0; k < width; ++k) ASSERT_EQ(map.UnitAtByteOffset(offset + k), unit);
        offset += width;
      }
      ASSERT_EQ(offset, bytes.size());
      ASSERT_EQ(map.ByteOffsetOfUnit(shown.size()), bytes.size());
      ASSERT_EQ(map.UnitAtByteOffset(bytes.size()), shown.size());
    }
  }
}

TEST(DisplayUnitMap, PositionsPastTheEndGiveTheEnd) {
  // The units A, 가, CR LF and B start at offsets 0, 1, 3 and 5 of six bytes. Offset 4 is the LF
  // inside unit 2, so it gives 2. Anything past the end is held to unit 4 and offset 6.
  const Text bytes = "A\x88\x9F\r\nB";
  const DisplayUnitMap map(FontCharset::ShiftKs, bytes);
  EXPECT_EQ(map.UnitCount(), 4u);
  EXPECT_EQ(map.ByteOffsetOfUnit(2), 3u);
  EXPECT_EQ(map.UnitAtByteOffset(4), 2u);
  EXPECT_EQ(map.ByteOffsetOfUnit(99), bytes.size());
  EXPECT_EQ(map.UnitAtByteOffset(99), 4u);
  const DisplayUnitMap empty(FontCharset::Ks, "");
  EXPECT_EQ(empty.UnitCount(), 0u);
  EXPECT_EQ(empty.ByteOffsetOfUnit(0), 0u);
  EXPECT_EQ(empty.UnitAtByteOffset(0), 0u);
}

}  // namespace
}  // namespace tavelnor
