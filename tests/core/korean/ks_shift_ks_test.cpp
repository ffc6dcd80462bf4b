#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/korean/character.h"
#include "core/messages/error_kinds.h"
#include "core/unicode/ks_to_utf8.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"
#include "core/text/parallel_ranges.h"
#include "tests/core/random_runs.h"
#include "tests/reference/ks_shift_ks_reference.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

struct ConversionCase {
  const char* name;
  Text input;
  Text expected;
};

struct FailureCase {
  const char* name;
  Text input;
};

// Every piece a streaming form gives, joined.
template <typename Convert>
Text Joined(Convert convert, TextView text) {
  Text joined;
  convert(text, [&](TextView piece) { joined.append(piece); });
  return joined;
}

// Each direction in both its forms: in the text's own bytes, and in pieces from a view.
struct Form {
  const char* name;
  Text (*convert)(TextView text);
};

const Form KsToShiftKsForms[] = {
    {"InPlace", [](TextView text) { return ConvertKsToShiftKs(Text(text)); }},
    {"InPieces",
     [](TextView text) {
       return Joined([](TextView t, const TextSink& w) { ConvertKsToShiftKs(t, w); }, text);
     }},
};

const Form ShiftKsToKsForms[] = {
    {"InPlace", [](TextView text) { return ConvertShiftKsToKs(Text(text)); }},
    {"InPieces",
     [](TextView text) {
       return Joined([](TextView t, const TextSink& w) { ConvertShiftKsToKs(t, w); }, text);
     }},
};

TEST(KsToShiftKs, ConvertsByteExact) {
  const ConversionCase cases[] = {
      {"Empty", "", ""},
      {"AsciiAndLineBreakUnchanged", "Hello, world\r\n\t\x01\x7F", "Hello, world\r\n\t\x01\x7F"},
      {"HangulGa", "\xB0\xA1", "\x88\x9F"},
      {"HangulHan", "\xC7\xD1", "\x94\x70"},
      {"ThreeSyllables", "\xB0\xA1\xB3\xAA\xB4\xD9", "\x88\x9F\x8A\x49\x8A\xD7"},
      {"FirstCharacter", "\xA1\xA1", "\x81\x40"},
      {"LastCharacter", "\xFE\xFE", "\xEF\xFC"},
      {"OddRowCellDFGives7E", "\xA1\xDF", "\x81\x7E"},
      {"OddRowCellE0SkipsOver7F", "\xA1\xE0", "\x81\x80"},
      {"RowDDIsLastBelowA0", "\xDD\xA1", "\x9F\x40"},
      {"RowDEIsLastBelowA0", "\xDE\xFE", "\x9F\xFC"},
      {"RowDFJumpsToE0", "\xDF\xA1", "\xE0\x40"},
      {"RowE0", "\xE0\xA1", "\xE0\x9F"},
      {"RowFD", "\xFD\xA1", "\xEF\x40"},
      {"MixedLine", "A\xB0\xA1 B\r\n", "A\x88\x9F B\r\n"},
      {"LoneKsByteAtEndCopied", "A\xB0", "A\xB0"},
      {"BytesOutsideKsRangeCopied", "\x80\xA0\xFF", "\x80\xA0\xFF"},
      {"ByteFFBeforeKsByteAtEnd", "\xFF\xB0", "\xFF\xB0"},
      {"MalformedB1CrBorrowsIntoValidCharacter", "\xB1\x0D", "\x88\xAC"},
  };
  for (const Form& form : KsToShiftKsForms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << form.name << ' ' << c.name);
      EXPECT_EQ(form.convert(c.input), c.expected);
    }
  }
}

TEST(KsToShiftKs, MalformedPairsFailWithInvalidArgument) {
  const FailureCase cases[] = {
      {"B0CrSecondByteTooLow", "\xB0\x0D"},
      {"A1CrBorrowsBelowLeadRange", "\xA1\x0D"},
      {"DFCrBorrowsBelowE0", "\xDF\x0D"},
      {"EvenRowSecondByte41", "\xA2\x41"},
      {"EvenRowSecondByteFF", "\xA2\xFF"},
      {"FailureAfterGoodText", "ABC\xB0\xA1\xB0\x0D"},
  };
  for (const Form& form : KsToShiftKsForms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << form.name << ' ' << c.name);
      EXPECT_EQ(ErrorNumberOf([&] { form.convert(c.input); }), ErrInvalidArgument);
    }
  }
}

// Any KS pair, malformed or not, either fails with 5 or builds a valid double-byte code.
TEST(KsToShiftKs, EveryPairFailsOrBuildsValidCode) {
  for (int first = 0xA1; first <= 0xFE; ++first) {
    for (int second = 0; second <= 0xFF; ++second) {
      const Text pair{static_cast<char>(first), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << first << ' ' << second);
      Text result;
      const int error = ErrorNumberOf([&] { result = ConvertKsToShiftKs(pair); });
      if (error != 0) {
        EXPECT_EQ(error, ErrInvalidArgument);
      } else {
        ASSERT_EQ(result.size(), 2u);
        EXPECT_TRUE(IsValidDoubleByteCode(ByteAt(result, 0) * 256 + ByteAt(result, 1)));
      }
    }
  }
}

TEST(KsShiftKsRoundTrip, EveryWellFormedPairSurvivesWithinShiftKsRanges) {
  int pairs = 0;
  for (int first = 0xA1; first <= 0xFE; ++first) {
    for (int second = 0xA1; second <= 0xFE; ++second) {
      const Text ks{static_cast<char>(first), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << first << ' ' << second);
      const Text shiftKs = ConvertKsToShiftKs(ks);
      ASSERT_EQ(shiftKs.size(), 2u);
      const unsigned s1 = ByteAt(shiftKs, 0);
      const unsigned s2 = ByteAt(shiftKs, 1);
      EXPECT_TRUE((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF));
      if (first % 2 == 1) {
        EXPECT_TRUE((s2 >= 0x40 && s2 <= 0x7E) || (s2 >= 0x80 && s2 <= 0x9E));
      } else {
        EXPECT_TRUE(s2 >= 0x9F && s2 <= 0xFC);
      }
      EXPECT_EQ(ConvertShiftKsToKs(shiftKs), ks);
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 8836);
}

TEST(ShiftKsToKs, ConvertsByteExact) {
  const ConversionCase cases[] = {
      {"Empty", "", ""},
      {"AsciiAndLineBreakUnchanged", "Hello, world\r\n\t\x01\x7F", "Hello, world\r\n\t\x01\x7F"},
      {"HangulGa", "\x88\x9F", "\xB0\xA1"},
      {"HangulHan", "\x94\x70", "\xC7\xD1"},
      {"ThreeSyllables", "\x88\x9F\x8A\x49\x8A\xD7", "\xB0\xA1\xB3\xAA\xB4\xD9"},
      {"FirstCharacter", "\x81\x40", "\xA1\xA1"},
      {"LastCharacter", "\xEF\xFC", "\xFE\xFE"},
      {"LeadF040GivesFFA1", "\xF0\x40", "\xFF\xA1"},
      {"LeadB0Second9EStillFits", "\xB0\x9E", "\xFF\xFE"},
      {"ByteA0StartsPair", "\xA0\x40", "\xDF\xA1"},
      {"ControlSecondByteTakenIntoPair", "\x88\x0D", "\xAF\x6E"},
      {"MixedLine", "A\x88\x9F B\r\n", "A\xB0\xA1 B\r\n"},
      {"LoneLeadAtEndDropped", "A\x88", "A"},
      {"LoneLeadAfterPairDropped", "\x88\x9F\x88", "\xB0\xA1"},
  };
  for (const Form& form : ShiftKsToKsForms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << form.name << ' ' << c.name);
      EXPECT_EQ(form.convert(c.input), c.expected);
    }
  }
}

TEST(ShiftKsToKs, PairsBeyondKsFailWithInvalidArgument) {
  const FailureCase cases[] = {
      {"LeadF09F", "\xF0\x9F"},
      {"LeadF140", "\xF1\x40"},
      {"LeadB0SecondByte9F", "\xB0\x9F"},
      {"LeadB140", "\xB1\x40"},
      {"LeadDF40", "\xDF\x40"},
      {"LeadFF40", "\xFF\x40"},
      {"SecondByteFE", "\x88\xFE"},
      {"SecondByteFF", "\x81\xFF"},
      {"HalfWidthKatakanaInText", "AB\xB1\xB2" "CD"},
      {"ShiftJisKanjiF1", "\x88\x9F\xF1\x9F"},
  };
  for (const Form& form : ShiftKsToKsForms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << form.name << ' ' << c.name);
      EXPECT_EQ(ErrorNumberOf([&] { form.convert(c.input); }), ErrInvalidArgument);
    }
  }
}

// The refused pairs are exactly those the KS bytes of which would pass 255.
TEST(ShiftKsToKs, EveryPairFailsExactlyWhenKsBytesOverflow) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int second = 0; second <= 0xFF; ++second) {
      const Text pair{static_cast<char>(lead), static_cast<char>(second)};
      SCOPED_TRACE(testing::Message() << std::hex << lead << ' ' << second);
      const bool leadTooHigh = (lead >= 0xB1 && lead <= 0xDF) || lead >= 0xF1;
      const bool leadAtEdgeWithHighSecond = (lead == 0xB0 || lead == 0xF0) && second >= 0x9F;
      const bool secondTooHigh = second >= 0xFE;
      const int expected =
          leadTooHigh || leadAtEdgeWithHighSecond || secondTooHigh ? ErrInvalidArgument : 0;
      Text result;
      EXPECT_EQ(ErrorNumberOf([&] { result = ConvertShiftKsToKs(pair); }), expected);
      if (expected == 0) {
        EXPECT_EQ(result.size(), 2u);
      }
    }
  }
}

// The result, or the error number when the conversion fails.
template <typename Convert>
std::pair<Text, int> Outcome(Convert convert, const Text& text) {
  Text result;
  const int error = ErrorNumberOf([&] { result = convert(text); });
  return {result, error};
}

TEST(KsToShiftKs, AgreesWithByteByByteConversionOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    // Whole KS pairs among ASCII and the high bytes that start no pair; for odd seeds also
    // single KS bytes, each of which pairs with whatever follows it.
    const std::size_t maxLength = seed % 3 == 0 ? 12000 : 100;
    const Text ks =
        seed % 2 == 0
            ? RandomRuns(random, maxLength,
                         {{0xA1, 0xFE, 2}, {0x00, 0x7F}, {' ', ' '}, {0x80, 0xA0}, {0xFF, 0xFF}})
            : RandomRuns(random, maxLength,
                         {{0xA1, 0xFE, 2}, {0x00, 0x7F}, {0x80, 0xA0}, {0xFF, 0xFF},
                          {0xA1, 0xFE}});
    const auto expected = Outcome(reference::ConvertKsToShiftKs, ks);
    for (const Form& form : KsToShiftKsForms) {
      ASSERT_EQ(Outcome(form.convert, ks), expected) << form.name << ", seed " << seed;
    }
    ASSERT_EQ(ErrorNumberOf([&] { CheckKsToShiftKs(ks); }), expected.second)
        << "the check, seed " << seed;
  }
}

// A text long enough to be checked in ranges on several threads: the check fails wherever a
// malformed pair stands, at a range's start and just before one too, and passes where none
// does, as the conversion does, though a pair stands across each range's place that, cut there,
// would leave A1 20, no pair at all.
TEST(KsShiftKsCheck, LargeTextsFailWhereTheirConversionFails) {
  const TextView line = "\xB0\xA1 ABC \xC7\xD1\r\n";
  Text lines;
  while (lines.size() + line.size() <= ParallelRangeSize - 3) lines += line;
  lines.resize(ParallelRangeSize - 3, 'A');
  Text ks = "  " + lines + "\xB0";
  while (ks.size() < ParallelTextSize + 2 * ParallelRangeSize) ks += "\xA1 " + lines + "\xB0";
  ks += "\xA1";
  const Text shiftKs = ConvertKsToShiftKs(Text(ks));
  EXPECT_EQ(ErrorNumberOf([&] { CheckKsToShiftKs(ks); }), 0);
  EXPECT_EQ(ErrorNumberOf([&] { CheckShiftKsToKs(shiftKs); }), 0);
  // The first pair of a line, and the last, before the line end; in the text's first line, a
  // range's first line and its last.
  const std::size_t rangeStart = ParallelRangeSize + 2;
  for (const std::size_t place : {std::size_t{2}, rangeStart, rangeStart + line.size() - 4,
                                  ks.size() - 3 * line.size()}) {
    SCOPED_TRACE(testing::Message() << "at " << place);
    Text badKs = ks;
    badKs.replace(place, 2, "\xA2\x41");  // an even row's pair cannot end in 0x41
    const int ksFailure = Outcome(reference::ConvertKsToShiftKs, badKs).second;
    EXPECT_NE(ksFailure, 0);
    EXPECT_EQ(ErrorNumberOf([&] { CheckKsToShiftKs(badKs); }), ksFailure);
    Text badShiftKs = shiftKs;
    badShiftKs.replace(place, 2, "\xFD\x41");  // past the last row of KS Code
    const int shiftKsFailure = Outcome(reference::ConvertShiftKsToKs, badShiftKs).second;
    EXPECT_NE(shiftKsFailure, 0);
    EXPECT_EQ(ErrorNumberOf([&] { CheckShiftKsToKs(badShiftKs); }), shiftKsFailure);
  }
}

TEST(ShiftKsToKs, AgreesWithByteByByteConversionOnRandomRuns) {
  for (unsigned seed = 1; seed <= 600; ++seed) {
    std::mt19937 random(seed);
    // Shift-KS forms of KS pairs among ASCII; now and then a pair beyond KS or a lone high byte.
    const Text shiftKs = ConvertKsToShiftKs(RandomRuns(
        random, seed % 3 == 0 ? 12000 : 100, {{0xA1, 0xFE, 2}, {0xA1, 0xFE, 2}, {0x00, 0x7F}}));
    Text text = shiftKs;
    if (seed % 2 == 0 && !text.empty()) {
      text.insert(random() % text.size(), 1, static_cast<char>(0x80 + random() % 0x80));
    }
    const auto expected = Outcome(reference::ConvertShiftKsToKs, text);
    for (const Form& form : ShiftKsToKsForms) {
      ASSERT_EQ(Outcome(form.convert, text), expected) << form.name << ", seed " << seed;
    }
    ASSERT_EQ(ErrorNumberOf([&] { CheckShiftKsToKs(text); }), expected.second)
        << "the check, seed " << seed;
  }
}

// Pieces as the streaming forms give them: their sizes and the error that ended them.
struct Pieces {
  std::vector<std::size_t> sizes;
  Text joined;
  int error = 0;
};

template <typename Convert>
Pieces PiecesOf(Convert convert, TextView text) {
  Pieces pieces;
  pieces.error = ErrorNumberOf([&] {
    convert(text, [&](TextView piece) {
      pieces.sizes.push_back(piece.size());
      pieces.joined.append(piece);
    });
  });
  return pieces;
}

Text Utf8Of(TextView ks) {
  Text utf8;
  ConvertKsToUtf8(ks, [&](TextView piece) { utf8.append(piece); });
  return utf8;
}

// Three megabytes of pairs after one ASCII byte: every pair starts at an odd offset, so a cut at
// an even one (a megabyte) would split a pair, and no two ASCII bytes end a line to cut after.
Text PairsAfterOneByte(TextView pair) {
  Text text = "A";
  while (text.size() < 3'000'000) text.append(pair);
  return text;
}

TEST(KsShiftKsPieces, EndOnCharacterBoundariesAndJoinToTheWhole) {
  const Text ks = PairsAfterOneByte("\xB0\xA1");
  const Text shiftKs = ConvertKsToShiftKs(ks);
  const auto toShiftKs = [](TextView t, const TextSink& w) { ConvertKsToShiftKs(t, w); };
  const auto toKs = [](TextView t, const TextSink& w) { ConvertShiftKsToKs(t, w); };
  for (const auto& [pieces, expected] :
       {std::pair{PiecesOf(toShiftKs, ks), shiftKs}, std::pair{PiecesOf(toKs, shiftKs), ks}}) {
    EXPECT_EQ(pieces.error, 0);
    EXPECT_TRUE(pieces.joined == expected) << "the joined pieces differ";
    ASSERT_GT(pieces.sizes.size(), 2u);
    std::size_t end = 0;
    for (const std::size_t size : pieces.sizes) {
      EXPECT_LE(size, (1u << 20) + 1);
      end += size;
      EXPECT_TRUE(end % 2 == 1) << "a piece ends inside a pair, at " << end;
    }
  }
}

// Each line starts with 80 40, which Shift-KS to KS makes 9F A1: 9F is no KS byte, and A1 makes
// a KS pair with the first byte of the next character, so that in KS Code the pairs of the line
// stand one byte off the characters. Pieces end at the ends of lines, so that each converts to
// UTF-8 on its own as it does in the whole.
TEST(KsShiftKsPieces, EndAtLineEndsSoThatEachConvertsToUtf8OnItsOwn) {
  Text shiftKs;
  while (shiftKs.size() < 3'000'000) {
    shiftKs.append("\x80\x40");
    for (int syllable = 0; syllable < 29; ++syllable) shiftKs.append("\x88\x9F");
    shiftKs.append("\r\n");
  }
  Text piecewiseUtf8;
  std::size_t pieces = 0;
  ConvertShiftKsToKs(shiftKs, [&](TextView ks) {
    piecewiseUtf8.append(Utf8Of(ks));
    EXPECT_TRUE(ks.ends_with(CrLf)) << "piece " << pieces;
    ++pieces;
  });
  EXPECT_GT(pieces, 2u);
  EXPECT_TRUE(piecewiseUtf8 == Utf8Of(ConvertShiftKsToKs(shiftKs)))
      << "the UTF-8 of the pieces differs from the whole's";
}

// Without a line end, a piece ends where a character and a KS unit end together; where the
// two never meet again, the piece goes on to the end of the text.
TEST(KsShiftKsPieces, WithoutLineEndsEndWhereCharactersAndKsUnitsEndTogether) {
  Text offByOne = "\x80\x40";
  while (offByOne.size() < 3'000'000) offByOne.append("\x88\x9F");
  // 88 0D becomes AF 6E, and 6E is no KS byte: the pairs are in step again after it.
  const Text offThenBackInStep =
      offByOne.substr(0, 1'500'000) + "\x88\x0D" + offByOne.substr(1'500'002);
  for (const Text& shiftKs : {offByOne, offThenBackInStep}) {
    Text piecewiseUtf8;
    std::size_t pieces = 0;
    ConvertShiftKsToKs(shiftKs, [&](TextView ks) {
      piecewiseUtf8.append(Utf8Of(ks));
      ++pieces;
    });
    EXPECT_EQ(pieces, shiftKs == offByOne ? 1u : 2u);
    EXPECT_TRUE(piecewiseUtf8 == Utf8Of(ConvertShiftKsToKs(shiftKs)))
        << "the UTF-8 of the pieces differs from the whole's";
  }
}

// The filter checks a whole text with a sink that keeps nothing before it writes: a failure
// past the first megabyte still fails, and no piece follows it.
TEST(KsShiftKsPieces, AFailureEndsThePieces) {
  Text ks = PairsAfterOneByte("\xB0\xA1");
  const Text good = ConvertKsToShiftKs(ks);
  ks.append("\xB0\x0D");
  Text shiftKs = good + "\xF1\x40";
  const auto toShiftKs = [](TextView t, const TextSink& w) { ConvertKsToShiftKs(t, w); };
  const auto toKs = [](TextView t, const TextSink& w) { ConvertShiftKsToKs(t, w); };
  for (const Pieces& pieces : {PiecesOf(toShiftKs, ks), PiecesOf(toKs, shiftKs)}) {
    EXPECT_EQ(pieces.error, ErrInvalidArgument);
    EXPECT_LT(pieces.joined.size(), good.size());
  }
  EXPECT_TRUE(good.starts_with(PiecesOf(toShiftKs, ks).joined));
  EXPECT_TRUE(ConvertShiftKsToKs(good).starts_with(PiecesOf(toKs, shiftKs).joined));
  EXPECT_TRUE(PiecesOf(toShiftKs, "\xB0\x0D" + ks).sizes.empty());
}

}  // namespace
}  // namespace tavelnor
