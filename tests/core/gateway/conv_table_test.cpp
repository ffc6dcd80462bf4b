#include "core/gateway/conv_table.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/messages/error_kinds.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/support/error_number_of.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

std::size_t OpenFileCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

int LoadErrorNumber(const std::string& path) {
  return ErrorNumberOf([&] { ConvTable::Load(path); });
}

TEST(ConvTable, LineEndsOfEveryKindSeparateFields) {
  TemporaryFolder folder;
  ConvDatFixture fixture;
  fixture.Pair(0, "\x82\xA0", "\x85\xA0").Pair(ConvPairs - 1, "\xDD", "\x86\x93");
  for (const TextView lineEnd : {TextView("\r\n"), TextView("\n"), TextView("\r")}) {
    SCOPED_TRACE(lineEnd.size() == 2 ? "CrLf" : lineEnd == "\n" ? "Lf" : "Cr");
    const ConvTable table = ConvTable::Load(folder.Write("conv.dat", fixture.Content(lineEnd)));
    ASSERT_TRUE(table.DoubleByteTarget(0x82A0));
    EXPECT_EQ(*table.DoubleByteTarget(0x82A0), "\x85\xA0");
    ASSERT_TRUE(table.HalfWidthTarget(0xDD));
    EXPECT_EQ(*table.HalfWidthTarget(0xDD), "\x86\x93");
  }
}

TEST(ConvTable, UnquotedFieldsWithSpacesAndEmptyTargets) {
  TemporaryFolder folder;
  // Pair 0 has spaces around it; pair 1 an empty target; the rest are empty lines of commas.
  Text content = "  \x82\xA0 , \x85\xA0  \r\n\x82\xA2,\r\n";
  for (std::size_t pair = 2; pair < ConvPairs; ++pair) content += ",\r\n";
  const ConvTable table = ConvTable::Load(folder.Write("conv.dat", content));
  ASSERT_TRUE(table.DoubleByteTarget(0x82A0));
  EXPECT_EQ(*table.DoubleByteTarget(0x82A0), "\x85\xA0");
  ASSERT_TRUE(table.DoubleByteTarget(0x82A2));
  EXPECT_EQ(*table.DoubleByteTarget(0x82A2), "");
  EXPECT_EQ(table.DoubleByteTarget(0x82A4), std::nullopt);
}

TEST(ConvTable, FirstMatchingPairWinsWithinEachRange) {
  TemporaryFolder folder;
  ConvDatFixture fixture;
  fixture.Pair(5, "\x83\x4A", "first").Pair(6, "\x83\x4A", "second");
  fixture.Pair(ConvDoubleBytePairs, "\xB6", "first");
  fixture.Pair(ConvDoubleBytePairs + 1, "\xB6", "second");
  const ConvTable table = ConvTable::Load(folder.Write("conv.dat", fixture.Content()));
  EXPECT_EQ(*table.DoubleByteTarget(0x834A), "first");
  EXPECT_EQ(*table.HalfWidthTarget(0xB6), "first");
}

TEST(ConvTable, RangesAreSearchedSeparately) {
  TemporaryFolder folder;
  ConvDatFixture fixture;
  fixture.Pair(0, "\xB6", "half-width source among the double-byte pairs");
  fixture.Pair(ConvDoubleBytePairs, "\x83\x4A", "double-byte source among the half-width pairs");
  const ConvTable table = ConvTable::Load(folder.Write("conv.dat", fixture.Content()));
  EXPECT_EQ(table.HalfWidthTarget(0xB6), std::nullopt);
  EXPECT_EQ(table.DoubleByteTarget(0x834A), std::nullopt);
}

// A file of the shipped shape, one pair a line, unquoted, with lines of other shapes among them,
// each after a run of common lines: every line reads as the general rules say.
TEST(ConvTable, CommonLinesAndOtherShapesAmongThem) {
  TemporaryFolder folder;
  struct OtherLines {
    TextView lines;
    std::size_t pairs;
  };
  // Runs of common lines, one a source from `first` on, `step` apart, each of the shape `line`
  // makes of the source's code.
  const auto run = [](unsigned first, unsigned step, std::size_t count, auto line) {
    Text lines;
    for (unsigned code = first; count-- > 0; code += step) {
      lines.append(line(static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)));
    }
    return lines;
  };
  // Of the shortest shape: more than a block's worth.
  const Text shortest =
      run(0x8340, 1, 20, [](char lead, char second) { return Text({lead, second, ',', '\n'}); });
  // Their sources with gaps between.
  const Text gaps = run(0x8440, 2, 20, [](char lead, char second) {
    return Text({lead, second, ',', '\x85', second, '\r', '\n'});
  });
  // A source the general reader took, met again among sources that rise past it.
  const Text takenAhead = "\x9F\x50,\"\x85\x50\"\r\n" +
                          run(0x9F40, 1, 30, [](char lead, char second) {
                            return Text({lead, second, ',', '\x8A', second, '\r', '\n'});
                          });
  const OtherLines otherLines[] = {
      {"\x82\xA0,\x85\xA0\r\n", 1},                   // the common shape
      {"\x82\xA2,\r\n", 1},                           // an empty target
      {"\x82\xA4,\x85\xA4\n", 1},                      // LF alone
      {"\x82\xBA,\n", 1},                              // an empty target, LF alone
      {"\x82\xA6,\"\x85,\xA6\"\r\n", 1},                // quoted, a comma in it
      {" \x82\xA8 , \x85\xA8 \r\n", 1},                 // spaces around
      {"\x82\xAA\r\x85\xAA\r\n", 1},                   // CR alone between the fields
      {"\x82\xB4\r\x85\xB4,\x82\xB6\r\n\x85\xB6\r\n", 2},  // and in a line with a comma
      {"\x82\xAC,\x85\xAC,\x82\xAE,\x85\xAE\r\n", 2},     // two pairs on a line
      {"\x82\xA0,\x86\x40\r\n", 1},                   // a source already taken
      {"\x82\xB0,\x85\xB0\x85\xB1\r\n", 1},             // a longer target
      {"\x82\xB2,\x41\x42\r\n", 1},                   // two bytes, not a character
      {"\x82\xBC,\x85\xBC\r\n\x82\xBC,\x86\xBC\r\n", 2},  // a source twice in a row
      {shortest, 20},
      {gaps, 20},
      {takenAhead, 31},
  };
  constexpr int CommonLines = 40;
  Text content;
  std::size_t pairs = 0;
  unsigned common = 0x8940;
  for (const OtherLines& other : otherLines) {
    for (int count = 0; count < CommonLines; ++count, ++common, ++pairs) {
      content.append({static_cast<char>(common >> 8), static_cast<char>(common & 0xFF), ',',
                      '\x8A', static_cast<char>(common & 0xFF), '\r', '\n'});
      if ((common & 0xFF) == 0x7E) common += 1;  // 0x7F is no second byte of the shipped file
    }
    content.append(other.lines);
    pairs += other.pairs;
  }
  for (; pairs < ConvPairs; ++pairs) content += ",\r\n";
  const ConvTable table = ConvTable::Load(folder.Write("conv.dat", content));

  struct LookupCase {
    unsigned code;
    std::optional<TextView> target;
  };
  const LookupCase cases[] = {
      {0x8940, "\x8A\x40"}, {0x8967, "\x8A\x67"}, {0x89A0, "\x8A\xA0"},
      {0x82A0, "\x85\xA0"}, {0x82A2, ""},         {0x82A4, "\x85\xA4"},
      {0x82BA, ""},
      {0x82A6, "\x85,\xA6"}, {0x82A8, "\x85\xA8"}, {0x82AA, "\x85\xAA"},
      {0x82B4, "\x85\xB4"}, {0x82B6, "\x85\xB6"}, {0x82AC, "\x85\xAC"},
      {0x82AE, "\x85\xAE"}, {0x82B0, "\x85\xB0\x85\xB1"}, {0x82B2, "AB"},
      {0x82B8, std::nullopt},
      {0x82BC, "\x85\xBC"}, {0x8340, ""}, {0x8353, ""}, {0x8442, "\x85\x42"},
      {0x8443, std::nullopt}, {0x8466, "\x85\x66"}, {0x9F50, "\x85\x50"}, {0x9F4F, "\x8A\x4F"},
      {0x9F51, "\x8A\x51"}, {0x9F5D, "\x8A\x5D"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(table.DoubleByteTarget(c.code), c.target);
  }
}

// Common lines all through: those past the last double-byte pair are half-width pairs, which a
// double-byte source has no place among, wherever in the field reader's blocks the last
// double-byte pair's line lies, also running from one block into the next.
TEST(ConvTable, PairsPastTheLastDoubleByteOneWhereverItsLineLies) {
  TemporaryFolder folder;
  std::vector<unsigned> sources;
  for (unsigned lead = 0x81; sources.size() < ConvPairs + 8; lead += lead == 0x9F ? 0x41 : 1) {
    for (unsigned second = 0x40; second <= 0xFC; ++second) sources.push_back(lead << 8 | second);
  }
  const auto line = [](unsigned source) {
    const auto second = static_cast<char>(source & 0xFF);
    return Text({static_cast<char>(source >> 8), second, ',', '\x8A', second, '\r', '\n'});
  };
  Text halfWidthLines;
  for (unsigned byte = 0xA1; byte <= 0xDD; ++byte) {
    halfWidthLines.append({static_cast<char>(byte), ',', '\x86', static_cast<char>(byte), '\r',
                           '\n'});
  }
  Text doubleByteLines;
  for (std::size_t pair = ConvDoubleBytePairs; pair < sources.size(); ++pair) {
    doubleByteLines += line(sources[pair]);
  }
  // Empty targets ended by LF alone, then by CR LF, move the lines after them by 3 and 2 bytes
  // less than lines of a character: every shift within a block.
  for (std::size_t shift = 0; shift < 64; ++shift) {
    SCOPED_TRACE(shift);
    const std::size_t lineFeedOnly = shift % 2;
    const std::size_t emptyLines = lineFeedOnly + (shift + 64 - 3 * lineFeedOnly) % 64 / 2;
    Text content;
    for (std::size_t pair = 0; pair < ConvDoubleBytePairs; ++pair) {
      const auto lead = static_cast<char>(sources[pair] >> 8);
      const auto second = static_cast<char>(sources[pair] & 0xFF);
      if (pair < lineFeedOnly) {
        content.append({lead, second, ',', '\n'});
      } else if (pair < emptyLines) {
        content.append({lead, second, ',', '\r', '\n'});
      } else {
        content += line(sources[pair]);
      }
    }
    const unsigned last = sources[ConvDoubleBytePairs - 1];
    const ConvTable halfWidth = ConvTable::Load(folder.Write("conv.dat", content + halfWidthLines));
    EXPECT_EQ(halfWidth.DoubleByteTarget(last), Text({'\x8A', static_cast<char>(last & 0xFF)}));
    for (unsigned byte = 0xA1; byte <= 0xDD; ++byte) {
      ASSERT_EQ(halfWidth.HalfWidthTarget(static_cast<unsigned char>(byte)),
                Text({'\x86', static_cast<char>(byte)}))
          << byte;
    }
    const ConvTable doubleByte =
        ConvTable::Load(folder.Write("conv.dat", content + doubleByteLines));
    EXPECT_EQ(doubleByte.DoubleByteTarget(last), Text({'\x8A', static_cast<char>(last & 0xFF)}));
    for (std::size_t pair = ConvDoubleBytePairs; pair < sources.size(); ++pair) {
      ASSERT_EQ(doubleByte.DoubleByteTarget(sources[pair]), std::nullopt) << pair;
    }
  }
}

// Anything but a regular file of a table's size is refused before it is read: /dev/zero would
// grow without bound, a pipe would wait for a writer.
TEST(ConvTable, WhatCannotBeATableFailsWithFileNotFound) {
  TemporaryFolder folder;
  const std::string pipe = folder.PathOf("pipe.dat");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge = folder.Write("huge.dat", Text(ConvTableLargestFile + 1, ','));
  const std::string cases[] = {folder.PathOf("absent.dat"), folder.PathOf(""), "/dev/zero", pipe,
                               huge};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(LoadErrorNumber(path), ErrFileNotFound);
  }
  // The largest size taken still reads as a table.
  const Text largest = ConvDatFixture().Content();
  EXPECT_NO_THROW(ConvTable::Load(
      folder.Write("largest.dat", largest + Text(ConvTableLargestFile - largest.size(), ' '))));
}

TEST(ConvTable, FileEndingEarlyFailsWithInputPastEndOfFileAndIsClosed) {
  TemporaryFolder folder;
  const ConvDatFixture fixture;
  const std::size_t before = OpenFileCount();
  const std::size_t lengths[] = {0, 1, ConvFields - 1};
  for (const std::size_t fields : lengths) {
    SCOPED_TRACE(fields);
    EXPECT_EQ(LoadErrorNumber(folder.Write("conv.dat", fixture.Content(CrLf, fields))),
              ErrInputPastEndOfFile);
  }
  EXPECT_EQ(OpenFileCount(), before);
}

TEST(ConvTable, AnythingAfterTheLastFieldIsIgnored) {
  TemporaryFolder folder;
  ConvDatFixture fixture;
  fixture.Pair(0, "\x82\xA0", "\x85\xA0");
  const Text content = fixture.Content() + "\x82\xA0,ignored,\"never closed";
  const ConvTable table = ConvTable::Load(folder.Write("conv.dat", content));
  EXPECT_EQ(*table.DoubleByteTarget(0x82A0), "\x85\xA0");
}

}  // namespace
}  // namespace tavelnor
