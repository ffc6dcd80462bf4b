/*
 * Checks the conversions between KS Code and ISO-2022-KR at three levels: removal of the
 * designator, the raw shift coding, and the whole conversions with their streaming forms. Tables
 * fix the bytes of chosen cases, and random texts are compared with reference implementations.
 * Each random text comes from a generator seeded on the spot, so a failure can be traced to its
 * seed or size. The shift state is the thread through most tests: it must carry over cuts, blocks
 * and line breaks, but not from one whole conversion to the next.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/korean/iso_designator.h"
#include "core/korean/iso_shifts.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/ks_to_iso.h"
#include "tests/core/random_runs.h"
#include "tests/reference/iso_2022_kr_reference.h"

namespace tavelnor {
namespace {

struct ConversionCase {
  const char* name;
  Text input;
  Text expected;
};

// The encoder puts these six bytes before every text, even an empty one.
const Text Header = "\x1B$)C\r\n";

TEST(StripIsoDesignator, RemovesFirstDesignatorOfCharacterView) {
  // A designator counts only where a character begins. After 81 81 the pair is complete and ESC
  // starts a new character, but after three bytes 81 the third takes ESC as its second byte, so
  // the designator stays. A hidden one is passed over and the next real one removed. Of a
  // following line break only a whole CR LF goes with it; a CR alone stays.
  const ConversionCase cases[] = {
      {"NoDesignator", "ABC\r\n", "ABC\r\n"},
      {"Empty", "", ""},
      {"PartialDesignator", "A\x1B$)", "A\x1B$)"},
      {"WithLineBreak", "A\x1B$)C\r\nB", "AB"},
      {"WithoutLineBreak", "A\x1B$)CB", "AB"},
      {"OnlyCrAfter", "\x1B$)C\rX", "\rX"},
      {"AtEnd", "A\x1B$)C", "A"},
      {"LaterDesignatorsStay", "\x1B$)C\r\n\x1B$)C\r\nA", "\x1B$)C\r\nA"},
      {"EscAsSecondByteIsNoDesignator", "\x81\x1B$)C\r\n", "\x81\x1B$)C\r\n"},
      {"EscAfterWholePairIsDesignator", "\x81\x81\x1B$)C\r\nB", "\x81\x81" "B"},
      {"EscAfterOddLeadRunIsSecondByte", "\x81\x81\x81\x1B$)C", "\x81\x81\x81\x1B$)C"},
      {"HiddenFirstThenRealOne", "\x81\x1B$)CA\x1B$)C\r\nB", "\x81\x1B$)CAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripIsoDesignator(c.input), c.expected);
  }
}

TEST(StripIsoDesignator, AgreesWithCharacterWalkOnRandomText) {
  // Pieces of the designator, line breaks and high bytes, so that broken designators and ones
  // hidden behind a lead byte turn up often.
  const TextView alphabet = "\x1B$)C\r\nA\x81\xE0\xB0\x40";
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    Text text;
    for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n) {
      // Single picks would seldom spell a whole designator, so one is added in about a quarter of
      // the rounds.
      if (random() % 4 == 0) text += IsoDesignator;
      text += alphabet[pick(random)];
    }
    ASSERT_EQ(StripIsoDesignator(text), reference::StripIsoDesignator(text)) << "seed " << seed;
  }
}

TEST(ConvertKsToIso, EncodesByteExact) {
  // Bytes from 0x80 up lose their top bit and stand between SO (0E) and SI (0F): B0 A1 becomes 0E
  // 30 21 0F. Any byte below 0x80, a space too, closes the section first, and so does the end of
  // the text. The case with 80 A0 FF gives its length, 5, because 80 turns into a NUL.
  const ConversionCase cases[] = {
      {"SpaceEndsSection", "\xB0\xA1 \xB0\xA1\r\nA",
       Header + "\x0E\x30\x21\x0F \x0E\x30\x21\x0F\r\nA"},
      {"FinalShiftIn", "\xB0\xA1", Header + "\x0E\x30\x21\x0F"},
      {"AsciiGetsHeaderOnly", "Hello\r\n", Header + "Hello\r\n"},
      {"EmptyGetsHeader", "", Header},
      {"SpaceBeforeKoreanOutsideSection", " \xB0\xA1", Header + " \x0E\x30\x21\x0F"},
      {"AsciiAfterSpace", "\xB0\xA1 A", Header + "\x0E\x30\x21\x0F A"},
      {"TwoSpacesBetweenWords", "\xB0\xA1  \xC7\xD1",
       Header + "\x0E\x30\x21\x0F  \x0E\x47\x51\x0F"},
      {"NonKsHighBytesBecomeControls", "\x80\xA0\xFF",
       Header + Text("\x0E\x00\x20\x7F\x0F", 5)},
      {"TwoSections", "\xB0\xA1\r\n\xC7\xD1",
       Header + "\x0E\x30\x21\x0F\r\n\x0E\x47\x51\x0F"},
      {"ShiftsAroundEveryAsciiByte", "\xB0\xA1" "A\xC7\xD1",
       Header + "\x0E\x30\x21\x0F" "A\x0E\x47\x51\x0F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertKsToIso(c.input), c.expected);
  }
}

TEST(ConvertKsToIso, AgreesWithByteByByteEncodingOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    const Text ks =
        RandomRuns(random, seed % 3 == 0 ? 12000 : 100,
                   {{0x80, 0xFF}, {' ', ' '}, {0x21, 0x7F}, {0x00, 0x1F}, {0x00, 0xFF}});
    ASSERT_EQ(ConvertKsToIso(ks), reference::ConvertKsToIso(ks)) << "seed " << seed;
  }
}

TEST(ConvertKsToIso, TextThatShiftsAtEveryByteDoublesInSize) {
  Text ks;
  while (ks.size() < 10000) ks += "\xB0" "A";
  // Each B0 becomes 0E 30 0F and each A stays one byte, so two bytes become four: 10000 bytes of
  // KS give 20000 and the 6 of the header.
  const Text iso = ConvertKsToIso(ks);
  EXPECT_EQ(iso.size(), Header.size() + 2 * ks.size());
  EXPECT_EQ(iso, reference::ConvertKsToIso(ks));
}

TEST(ConvertIsoToKs, DecodesByteExact) {
  // Inside a section only 21 to 7E gain the top bit; spaces, controls, 7F and high bytes stay, and
  // a line break does not end the section. A shift that changes nothing is kept as a byte: in 0E
  // 30 21 0E 30 21 the second 0E comes through. A missing final SI is accepted.
  const ConversionCase cases[] = {
      {"MailLine", Header + "\x0E\x30\x21\x0F" "A", "\xB0\xA1" "A"},
      {"SpaceInsideSectionAsWrittenBefore", Header + "\x0E\x30\x21 \x30\x21\x0F\r\nA",
       "\xB0\xA1 \xB0\xA1\r\nA"},
      {"NoFinalShiftInAsWrittenBefore", Header + "\x0E\x30\x21", "\xB0\xA1"},
      {"DesignatorWithoutLineBreak", "\x1B$)C\x0E\x30\x21", "\xB0\xA1"},
      {"DesignatorWithOnlyCr", "\x1B$)C\rA", "\rA"},
      {"NoDesignator", "\x0E\x21\x7E", "\xA1\xFE"},
      {"SecondDesignatorStays", Header + "A" + Header + "B", "A" + Header + "B"},
      {"ShiftInOutsideSectionStays", "A\x0F" "B", "A\x0F" "B"},
      {"ShiftOutInsideSectionStays", "\x0E\x30\x21\x0E\x30\x21", "\xB0\xA1\x0E\xB0\xA1"},
      {"SectionRunsAcrossLineBreak", "\x0E\x30\x21\r\n\x30\x21", "\xB0\xA1\r\n\xB0\xA1"},
      {"ControlsSpaceAndHighBytesInSectionStay", "\x0E \t\x7F\x80\xFF", " \t\x7F\x80\xFF"},
      {"EachCallStartsUnshifted", "\x30\x21", "\x30\x21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertIsoToKs(c.input), c.expected);
  }
}

TEST(ConvertIsoToKs, AgreesWithByteByByteDecodingOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    Text iso = RandomRuns(random, seed % 3 == 0 ? 12000 : 100,
                          {{0x21, 0x7E}, {' ', ' '}, {0x0E, 0x0F}, {0x00, 0x20}, {0x7F, 0xFF}});
    // A designator somewhere, for most seeds, with or without the line break after it.
    if (seed % 4 != 0) {
      // The position may equal the size, which puts the designator at the very end. Odd seeds add
      // the line break, and seeds such as 2 and 6 leave it out.
      iso.insert(random() % (iso.size() + 1), seed % 2 ? "\x1B$)C\r\n" : "\x1B$)C");
    }
    ASSERT_EQ(ConvertIsoToKs(iso), reference::ConvertIsoToKs(iso)) << "seed " << seed;
    // The same text again as a view, which has to decode just as the Text does.
    ASSERT_EQ(ConvertIsoToKs(TextView(iso)), reference::ConvertIsoToKs(iso)) << "seed " << seed;
  }
}

TEST(EncodeShifts, EveryPathFollowsTheBytesFromEitherStateAcrossACut) {
  for (const iso_shifts::ShiftPath path : iso_shifts::AvailablePaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    for (unsigned seed = 1; seed <= 600; ++seed) {
      std::mt19937 random(seed);
      const Text ks = RandomRuns(random, seed % 3 == 0 ? 3000 : 100,
                                 {{0x80, 0xFF}, {' ', ' '}, {0x21, 0x7F}, {0x00, 0xFF}});
      // Even seeds start inside a section and odd ones outside, so both starting states are met.
      bool expectedShifted = seed % 2 == 0;
      const Text expected = reference::EncodeShifts(ks, expectedShifted);
      // Exactly the room the text may need, so that a store past it is caught.
      std::vector<char> encoded(2 * ks.size());
      // Zero and the full size are both possible, so either part may be empty.
      const std::size_t cut = random() % (ks.size() + 1);
      bool shifted = seed % 2 == 0;
      // The second call takes up the state and the output position left by the first. A byte needs
      // at most itself and one shift before it, which is why twice the input is room enough.
      std::size_t length =
          iso_shifts::EncodeShifts(path, TextView(ks).substr(0, cut), shifted, encoded.data());
      length += iso_shifts::EncodeShifts(path, TextView(ks).substr(cut), shifted,
                                         encoded.data() + length);
      ASSERT_EQ(TextView(encoded.data(), length), expected) << "seed " << seed;
      ASSERT_EQ(shifted, expectedShifted) << "seed " << seed;
    }
  }
}

TEST(DecodeShifts, EveryPathFollowsTheBytesInPlaceFromEitherStateAcrossACut) {
  for (const iso_shifts::ShiftPath path : iso_shifts::AvailablePaths()) {
    SCOPED_TRACE(static_cast<int>(path));
    for (unsigned seed = 1; seed <= 600; ++seed) {
      std::mt19937 random(seed);
      const Text iso = RandomRuns(random, seed % 3 == 0 ? 3000 : 100,
                                  {{0x21, 0x7E}, {0x0E, 0x0F}, {0x00, 0x20}, {0x7F, 0xFF}});
      bool expectedShifted = seed % 2 == 0;
      const Text expected = reference::DecodeShifts(iso, expectedShifted);
      // Decoded over its own bytes, held in exactly their room.
      std::vector<char> bytes(iso.begin(), iso.end());
      const TextView text(bytes.data(), bytes.size());
      const std::size_t cut = random() % (iso.size() + 1);
      bool shifted = seed % 2 == 0;
      // Output goes over the input, so the first call must leave the bytes after the cut intact
      // for the second. With 0E 30 21 0F cut at 2, the first call writes B0 at 0, and the second
      // reads from 2 and writes A1 at 1.
      std::size_t length =
          iso_shifts::DecodeShifts(path, text.substr(0, cut), shifted, bytes.data());
      length += iso_shifts::DecodeShifts(path, text.substr(cut), shifted, bytes.data() + length);
      ASSERT_EQ(TextView(bytes.data(), length), expected) << "seed " << seed;
      ASSERT_EQ(shifted, expectedShifted) << "seed " << seed;
    }
  }
}

// Random KS Code mail text: Hangul, symbols and Hanja pairs, ASCII words, spaces, tabs, CR LF.
Text RandomKsText(std::mt19937& random) {
  std::uniform_int_distribution<int> ksByte(0xA1, 0xFE);
  std::uniform_int_distribution<int> printable(0x21, 0x7E);
  Text text;
  for (int n = std::uniform_int_distribution<int>(0, 200)(random); n > 0; --n) {
    // Two of the six outcomes reach the default and add a whole pair. Half a pair is never added,
    // so the encoded sections have even lengths, as IsStrictIso2022Kr requires.
    switch (random() % 6) {
      case 0: text += ' '; break;
      case 1: text += "\r\n"; break;
      case 2: text += '\t'; break;
      case 3: text += static_cast<char>(printable(random)); break;
      default:
        text += static_cast<char>(ksByte(random));
        text += static_cast<char>(ksByte(random));
    }
  }
  return text;
}

// What strict decoders read: seven-bit bytes, every section made of whole pairs of 0x21-0x7E,
// and no text that ends inside a section.
bool IsStrictIso2022Kr(TextView iso) {
  bool shifted = false;
  std::size_t sectionLength = 0;
  for (const char character : iso) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 0x80) return false;
    // An SO inside an open section does not match here; it falls to the last branch and fails
    // there as a byte below 0x21.
    if (character == ShiftOut && !shifted) {
      shifted = true;
      sectionLength = 0;
    } else if (character == ShiftIn && shifted) {
      // Rejects an empty section, 0E 0F, as well as one that ends in half a pair.
      if (sectionLength == 0 || sectionLength % 2 != 0) return false;
      shifted = false;
    } else if (shifted) {
      if (byte < 0x21 || byte > 0x7E) return false;
      ++sectionLength;
    }
  }
  return !shifted;
}

// KS mail text of at least `size` bytes.
Text RandomKsMail(std::size_t size) {
  // Seeded with the size, so the same size gives the same text on each run.
  std::mt19937 random(size);
  Text text;
  while (text.size() < size) text += RandomKsText(random);
  return text;
}

TEST(ConvertKsToIso, PiecesJoinToTheWholeResult) {
  // Only 3 << 20, which is 3 MiB, passes the 1 MiB above which more than one piece is expected.
  // Size 0 still yields one piece, the header.
  for (const std::size_t size : {0, 1, 5000, 3 << 20}) {
    SCOPED_TRACE(size);
    const Text ks = RandomKsMail(size);
    std::vector<Text> pieces;
    // Each piece is copied into a Text, so nothing here depends on the view after the callback
    // returns.
    ConvertKsToIso(ks, [&](TextView piece) { pieces.emplace_back(piece); });
    Text joined;
    for (const Text& piece : pieces) {
      EXPECT_FALSE(piece.empty());
      EXPECT_LE(piece.size(), std::size_t{2} << 20);
      joined += piece;
    }
    EXPECT_EQ(joined, reference::ConvertKsToIso(ks));
    EXPECT_EQ(pieces.size() > 1, ks.size() > (std::size_t{1} << 20));
  }
}

// KS Code given in pieces cut anywhere, inside pairs and sections too, and some empty: the shift
// state runs on from piece to piece.
TEST(KsToIsoEncoder, PiecesCutAnywhereEncodeAsTheirWhole) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    const Text ks = RandomRuns(random, seed % 10 == 0 ? 20000 : 300,
                               {{0xA1, 0xFE, 2}, {' ', ' '}, {0x21, 0x7E}, {0x0D, 0x0D}});
    Text joined;
    KsToIsoEncoder encoder([&](TextView piece) { joined.append(piece); }, ks.size());
    for (std::size_t start = 0; start < ks.size();) {
      // Gives 0 to 6 bytes for even seeds and 0 to 8999 for odd ones. A zero sends an empty piece
      // and the loop tries again from the same place.
      const std::size_t length = random() % (seed % 2 == 0 ? 7 : 9000);
      // substr shortens the last piece to what is left, so start may run past the end, which stops
      // the loop.
      encoder.Take(TextView(ks).substr(start, length));
      start += length;
    }
    encoder.Finish();
    ASSERT_EQ(joined, reference::ConvertKsToIso(ks)) << "seed " << seed;
  }
}

TEST(DecodeIsoToKs, BlocksJoinToTheDecodedTextUntilTakeStops) {
  // A section open before the designator runs on after it.
  const Text iso = "A\x0E\x30\x21 " + ConvertKsToIso(RandomKsMail(3 << 20));
  Text joined;
  std::size_t blocks = 0;
  DecodeIsoToKs(iso, [&](TextView block) {
    joined += block;
    ++blocks;
    // True asks for the next block; the second call below returns false to stop after the first.
    return true;
  });
  EXPECT_EQ(joined, reference::ConvertIsoToKs(iso));
  EXPECT_GT(blocks, 2u);

  std::size_t taken = 0;
  DecodeIsoToKs(iso, [&](TextView block) {
    taken += block.size();
    return false;
  });
  EXPECT_GT(taken, 0u);
  // One hundredth of some 3 MiB is about 31,000 bytes, so decoding the whole text before the first
  // block would fail here.
  EXPECT_LT(taken, joined.size() / 100);
}

TEST(Iso2022KrRoundTrip, KsTextSurvivesEncodeThenDecode) {
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    // The text holds no ESC, SO or SI that decoding could take for its own, so it has to come back
    // byte for byte.
    const Text ks = RandomKsText(random);
    const Text iso = ConvertKsToIso(ks);
    ASSERT_TRUE(IsStrictIso2022Kr(iso)) << "seed " << seed;
    ASSERT_EQ(ConvertIsoToKs(iso), ks) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tavelnor
