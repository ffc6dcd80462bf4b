/*
 * Checks the helpers that handle eight text bytes as one integer. Loading puts the first byte
 * lowest and storing writes the bytes back in the same order, while the marking functions set the
 * high bit of each byte that meets a condition. Fixed cases pin that layout, and a seeded random
 * sweep then compares each byte's mark with a plain comparison of the byte.
 */
#include "core/text/byte_word.h"

#include <gtest/gtest.h>

#include <random>

namespace tavelnor {
namespace {

TEST(ByteWord, LoadsTheFirstByteLowestAndPadsShortTextsWithZeros) {
  // The ninth byte must not show in the result: only the first eight are loaded.
  EXPECT_EQ(LoadByteWord("\x01\x02\x03\x04\x05\x06\x07\x08\x09"), 0x0807060504030201u);
  EXPECT_EQ(LoadByteWord("\xFF\x80"), 0x80FFu);
  EXPECT_EQ(LoadByteWord(""), 0u);
}

TEST(ByteWord, StoresAllBytesInTextOrder) {
  // The extra char keeps the terminating zero, so the string comparison ends right after the eight
  // stored letters.
  char out[ByteWordSize + 1] = "........";
  StoreByteWord(out, 0x4847464544434241u);
  EXPECT_STREQ(out, "ABCDEFGH");
}

TEST(ByteWord, FirstMarkedByteIsTheLowestOrTheWordSize) {
  for (std::size_t index = 0; index < ByteWordSize; ++index) {
    // The byte at `index` and every one after it.
    EXPECT_EQ(FirstMarkedByte(HighBits << (8 * index)), index);
  }
  EXPECT_EQ(FirstMarkedByte(0), ByteWordSize);
}

struct RangeCase {
  unsigned char first;
  unsigned char last;
};

// Every byte value in every place of a word, among random neighbours: each place is marked by
// itself, so a carry into the next byte would show.
TEST(ByteWord, MarksEachByteByItselfAgainstPlainComparisons) {
  const RangeCase ranges[] = {{0xA1, 0xFE}, {0x81, 0x9F}, {0xE0, 0xFC}, {0x80, 0xFF},
                              {0x21, 0x7E}, {0x00, 0x00}, {0x7F, 0x7F}, {0xFF, 0xFF}};
  constexpr unsigned Seed = 20240620;
  std::mt19937 random(Seed);
  for (unsigned value = 0; value <= 0xFF; ++value) {
    for (std::size_t place = 0; place < ByteWordSize; ++place) {
      unsigned char bytes[ByteWordSize];
      for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
      bytes[place] = static_cast<unsigned char>(value);
      const ByteWord word = LoadByteWord(TextView(reinterpret_cast<char*>(bytes), ByteWordSize));
      SCOPED_TRACE(testing::Message() << "seed " << Seed << " value " << value << " place "
                                      << place);
      for (std::size_t index = 0; index < ByteWordSize; ++index) {
        const auto markedAt = [&](ByteWord marks) { return (marks >> (8 * index)) & 0xFF; };
        const unsigned byte = bytes[index];
        // The whole byte is compared, 0x80 or 0, so a stray lower bit in a mark fails too.
        EXPECT_EQ(markedAt(NonZeroBytes(word)), byte != 0 ? 0x80u : 0u);
        EXPECT_EQ(markedAt(BytesEqualTo(word, 0x0E)), byte == 0x0E ? 0x80u : 0u);
        for (const RangeCase& range : ranges) {
          EXPECT_EQ(markedAt(BytesInRange(word, range.first, range.last)),
                    byte >= range.first && byte <= range.last ? 0x80u : 0u)
              << std::hex << unsigned{range.first} << '-' << unsigned{range.last};
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavelnor
