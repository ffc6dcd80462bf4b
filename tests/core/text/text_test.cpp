#include "core/text/text.h"

#include <gtest/gtest.h>

#include <new>
#include <random>
#include <stdexcept>

#include "core/korean/character.h"
#include "core/messages/error_kinds.h"
#include "core/text/parallel_ranges.h"
#include "tests/core/random_runs.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

struct LengthCase {
  const char* name;
  Text text;
  std::size_t characters;
};

TEST(CharacterView, LengthsInBytesAndCharacters) {
  const LengthCase cases[] = {
      {"Empty", "", 0},
      {"Ascii", "ABC", 3},
      {"OneDoubleByte", "\x88\x9F", 1},
      {"LeadAtEndIsOneCharacter", "A\x88", 2},
      {"UpperLeadRange", "\xE0\x40\xFC\xFC", 2},
      {"HalfWidthKatakanaAreSingle", "\xA1\xDF", 2},
      {"SecondByteNotReadAsLead", "\x81\x81\x41", 2},
      {"KsPairsSplitByTheRule", "\xB0\xA1", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LengthInCharacters(c.text), c.characters);
    EXPECT_EQ(ContainsDoubleByteCharacter(c.text), c.characters != c.text.size());
  }
}

TEST(CharacterView, DoubleByteCharacterFoundLikeTheLengthsDifferOnRandomText) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    // Long runs without lead bytes, so that the only lead byte may come late, or last.
    const Text text = RandomRuns(random, seed % 3 == 0 ? 12000 : 40,
                                 {{0x00, 0x80}, {0xA0, 0xDF}, {0xFD, 0xFF}, {0x81, 0x9F},
                                  {0xE0, 0xFC}, {0x00, 0x7F}, {0xA0, 0xDF}});
    ASSERT_EQ(ContainsDoubleByteCharacter(text), LengthInCharacters(text) != text.size())
        << "seed " << seed;
  }
}

TEST(CharacterView, ALeadByteAnywhereButLastMakesADoubleByteCharacter) {
  // Far enough to cross the blocks that the search takes at a time.
  constexpr std::size_t Size = 9000;
  for (std::size_t place = 0; place < Size; ++place) {
    Text text(Size, 'A');
    text[place] = '\x88';
    ASSERT_EQ(ContainsDoubleByteCharacter(text), place + 1 < Size) << "lead at " << place;
  }
}

TEST(HoldsEightBitByte, FindsAHighByteAnywhere) {
  // Far enough to cross the blocks that the search takes at a time.
  constexpr std::size_t Size = 300;
  EXPECT_FALSE(HoldsEightBitByte(Text(Size, '\x7F')));
  for (std::size_t place = 0; place < Size; ++place) {
    Text text(Size, '\x7F');
    text[place] = '\x80';
    ASSERT_TRUE(HoldsEightBitByte(text)) << "high byte at " << place;
    ASSERT_TRUE(HoldsEightBitByte(TextView(text).substr(place))) << "high byte first";
    ASSERT_FALSE(HoldsEightBitByte(TextView(text).substr(0, place))) << "before " << place;
  }
}

TEST(CharacterView, CodeOfCharacter) {
  const Text text = "A\x88\x9F\xB0";
  EXPECT_EQ(CharacterCodeAt(text, 0), 0x41u);
  EXPECT_EQ(CharacterCodeAt(text, 1), 0x889Fu);
  EXPECT_EQ(CharacterCodeAt(text, 3), 0xB0u);
}

TEST(CharacterConstructor, BuildsBytesAndValidDoubleByteCodes) {
  Text out;
  AppendCharacter(out, 0x00);
  AppendCharacter(out, 0xFF);
  AppendCharacter(out, 0x8140);
  AppendCharacter(out, 0x9FFC);
  AppendCharacter(out, 0xE07E);
  AppendCharacter(out, 0xFC80);
  EXPECT_EQ(out, Text("\x00\xFF\x81\x40\x9F\xFC\xE0\x7E\xFC\x80", 10));
}

TEST(CharacterConstructor, InvalidCodesFailWithInvalidArgument) {
  const long invalid[] = {-1, 0x100, 0x80FF, 0xA040, 0xFD40, 0x813F, 0x817F, 0x81FD, 0x10000};
  for (long code : invalid) {
    SCOPED_TRACE(code);
    Text out = "keep";
    EXPECT_EQ(ErrorNumberOf([&] { AppendCharacter(out, code); }), ErrInvalidArgument);
    EXPECT_EQ(out, "keep");
  }
}

// Texts long enough to be searched in ranges on several threads: the byte is found in the
// first range, in a later one and as the last byte, where a lead byte is no double-byte
// character.
TEST(Text, LargeTextsAreSearchedWhole) {
  const std::size_t size = ParallelTextSize + 3 * ParallelRangeSize + 5;
  const Text ascii(size, 'A');
  EXPECT_FALSE(HoldsEightBitByte(ascii));
  EXPECT_FALSE(ContainsDoubleByteCharacter(ascii));
  for (const std::size_t place : {std::size_t{7}, ParallelTextSize + 11, size - 2, size - 1}) {
    SCOPED_TRACE(testing::Message() << "at " << place);
    Text text = ascii;
    text[place] = '\x88';
    EXPECT_TRUE(HoldsEightBitByte(text));
    EXPECT_EQ(ContainsDoubleByteCharacter(text), place != size - 1);
  }
}

int NumberOf(void (*thrower)()) {
  try {
    thrower();
  } catch (...) {
    return CurrentErrorNumber();
  }
  return 0;
}

// Messages are chosen by these numbers and some show them.
TEST(ErrorKinds, NumbersAreThoseTheUserSees) {
  EXPECT_EQ(ErrInvalidArgument, 5);
  EXPECT_EQ(ErrOutOfMemory, 7);
  EXPECT_EQ(ErrOutOfStringSpace, 14);
  EXPECT_EQ(ErrFileNotFound, 53);
  EXPECT_EQ(ErrInputPastEndOfFile, 62);
  EXPECT_EQ(ErrDialogCancelled, 32755);
}

TEST(ErrorKinds, StandardFailuresMapToTheirNumbers) {
  EXPECT_EQ(NumberOf([] { Raise(ErrFileNotFound); }), 53);
  EXPECT_EQ(NumberOf([] { throw std::bad_alloc(); }), ErrOutOfMemory);
  EXPECT_EQ(NumberOf([] { throw std::length_error("long"); }), ErrOutOfStringSpace);
  EXPECT_EQ(NumberOf([] { throw std::runtime_error("other"); }), ErrInternal);
}

}  // namespace
}  // namespace tavelnor
