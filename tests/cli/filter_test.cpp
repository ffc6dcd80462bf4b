#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/korean/ks_to_iso.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/unicode/unicode_text.h"
#include "core/unicode/utf8_to_ks.h"
#include "tests/cli/filter_process.h"
#include "tests/core/gateway/conv_dat_fixture.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using Arguments = std::vector<std::string>;

// 가 한 CR LF A in each code, and in UTF-8.
const std::string kShiftKs = "\x88\x9F \x94\x70\r\nA";
// The Shift-KS pairs above follow from these by the Shift-JIS arithmetic, in which two rows share
// a lead byte. C7 D1 without its high bits is 47 51: the lead is 81 + (47 - 21) / 2 = 94, and in
// an odd row the trail is 51 + 1F = 70. B0 A1 is 30 21, an even row, so the trail is 21 + 7E = 9F
// after the lead 88.
const std::string kKs = "\xB0\xA1 \xC7\xD1\r\nA";
// The designator ESC $ ) C stands on a line of its own, six bytes with its CR LF. After it each
// Hangul run is held between 0E (shift out) and 0F (shift in), and its bytes are the KS bytes
// without the high bit: B0 A1 becomes 30 21, C7 D1 becomes 47 51.
const std::string kIso = "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x47\x51\x0F\r\nA";
// EA B0 80 is U+AC00 and ED 95 9C is U+D55C. Three bytes a syllable make this text ten bytes long
// against eight in KS.
const std::string kUtf8 = "\xEA\xB0\x80 \xED\x95\x9C\r\nA";

// A table in which 82 A0 becomes the Shift-KS character 88 9F and 82 A2 has no equivalent.
std::string TwoPairConvDat() {
  return ConvDatFixture().Pair(0, "\x82\xA0", "\x88\x9F").Pair(1, "\x82\xA2", "").Content();
}

// A row describes a run that succeeds: `expected` is the whole standard output, and there is no
// field for errors because ExpectConverted demands that there be none. The strings are built from
// literals that end at the first zero byte, so a row with a zero byte inside would need an
// explicit length.
struct FilterCase {
  const char* name;
  Arguments arguments;
  std::string input;
  std::string expected;
};

// Runs the row with the default program and the input as a regular file. The checks are EXPECT,
// not ASSERT, so that one failing run shows its status, output and message together and the
// remaining rows still run.
void ExpectConverted(const FilterCase& row) {
  // The checks below sit in a shared helper, so without the trace a failure would not tell which
  // row it came from.
  SCOPED_TRACE(row.name);
  const FilterRun run = RunFilterProcess(row.arguments, row.input);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, row.expected);
  // A conversion that succeeds but reports replaced characters fails here; such cases need a test
  // that compares the report.
  EXPECT_EQ(run.err, "");
}

// Takes a finished run, not a row, so that callers can choose the program and the input
// themselves. The status is a parameter because an empty output goes with 0 for empty input, 1 for
// a refused text and 2 for a usage error.
void ExpectNotConverted(const FilterRun& run, int exitStatus, const std::string& err) {
  EXPECT_EQ(run.exitStatus, exitStatus);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, err);
}

// No row but the one with --from says what its input is, so the source code has to come from
// detection. Rows without --to fix Shift-KS as the default target, and --to=utf-8 covers the
// joined form of an option. Pure ASCII sent to ISO-2022-KR gets no designator, since it has no
// Hangul to announce.
TEST(Filter, WritesEachCodeFromDetectedInput) {
  const FilterCase cases[] = {
      {.name = "KsByDefaultToShiftKs", .arguments = {}, .input = kKs, .expected = kShiftKs},
      {.name = "KsToShiftKs",
       .arguments = {"--to", "shift-ks"},
       .input = kKs,
       .expected = kShiftKs},
      {.name = "KsStaysKs", .arguments = {"--to", "ks"}, .input = kKs, .expected = kKs},
      {.name = "KsToIso", .arguments = {"--to", "iso-2022-kr"}, .input = kKs, .expected = kIso},
      {.name = "KsToUtf8", .arguments = {"--to", "utf-8"}, .input = kKs, .expected = kUtf8},
      {.name = "ShiftKsToUtf8", .arguments = {"--to=utf-8"}, .input = kShiftKs, .expected = kUtf8},
      {.name = "IsoToShiftKs", .arguments = {}, .input = kIso, .expected = kShiftKs},
      {.name = "IsoToUtf8", .arguments = {"--to", "utf-8"}, .input = kIso, .expected = kUtf8},
      {.name = "ShiftKsToIso",
       .arguments = {"--to", "iso-2022-kr"},
       .input = kShiftKs,
       .expected = kIso},
      {.name = "FromShiftKsToIso",
       .arguments = {"--from", "shift-ks", "--to", "iso-2022-kr"},
       .input = kShiftKs,
       .expected = kIso},
      {.name = "AsciiIsCopiedIntoIso",
       .arguments = {"--to", "iso-2022-kr"},
       .input = "abc\r\n",
       .expected = "abc\r\n"},
      {.name = "ControlBytesPassIntoUtf8",
       .arguments = {"--to", "utf-8"},
       .input = "a\tb\x1B\x7F\r\n",
       .expected = "a\tb\x1B\x7F\r\n"},
  };
  for (const FilterCase& row : cases) ExpectConverted(row);
}

TEST(Filter, UndoesEachMailPathFirst) {
  const FilterCase cases[] = {
      {.name = "QuotedPrintable",
       .arguments = {"--mode", "qp", "--to", "ks"},
       .input = "=B0=A1=\r\n=C7=D1",
       .expected = "\xB0\xA1\xC7\xD1"},
      {.name = "SevenBitHangul",
       .arguments = {"--mode", "7bit"},
       .input = "\x30\x21\r\n",
       .expected = "\x88\x9F\r\n"},
      // With Hangul only, "a" cannot start a character; without, it starts the pair E1 A1.
      {.name = "SevenBitHangulOnlyKeepsLetters",
       .arguments = {"--mode", "7bit"},
       .input = "a!!",
       .expected = "a!!"},
      {.name = "SevenBitExplicitHangulOnly",
       .arguments = {"--mode", "7bit", "--hangul-only"},
       .input = "a!!",
       .expected = "a!!"},
      {.name = "SevenBitNotHangulOnly",
       .arguments = {"--mode", "7bit", "--no-hangul-only"},
       .input = "a!!",
       .expected = "\xE1\xA1!"},
      {.name = "Eudora",
       .arguments = {"--mode", "eudora", "--to", "ks"},
       .input = "\xA1\xC1 ",
       .expected = "\xB0\xA1 "},
      {.name = "NiftyJoinsLines",
       .arguments = {"--mode", "nifty"},
       .input = "\xB0\xA1\r\n\xC7\xD1\r\n",
       .expected = "\x88\x9F\x94\x70"},
      {.name = "NiftyJoinsLinesBeforeTheCodeChanges",
       .arguments = {"--mode", "nifty", "--to", "ks"},
       .input = "\x88\r\n\x9F\r\n",
       .expected = "\xB0\xA1"},
      // Text in the code to write is joined as it is written, a megabyte at a time: a pair that
      // a removal forms lies across the edge of two such pieces.
      {.name = "NiftyInItsOwnCodeJoinsAcrossPieces",
       .arguments = {"--mode", "nifty", "--to", "ks"},
       .input = "\xB0\xA1" + std::string((1u << 20) - 3, 'a') + "\r\r\n\n\xC7\xD1\r\n\r",
       .expected = "\xB0\xA1" + std::string((1u << 20) - 3, 'a') + "\xC7\xD1\r"},
  };
  for (const FilterCase& row : cases) ExpectConverted(row);
}

// With --from the named code is taken as given, which matters for bytes that are valid in more
// than one code. When source and target are the same code the bytes are copied without a check: F1
// 40 FF passes here, while F1 40 makes a conversion to KS fail in a later test.
TEST(Filter, FromConvertsWithoutDetection) {
  const FilterCase cases[] = {
      {.name = "ShiftKsToKs",
       .arguments = {"--from", "shift-ks", "--to", "ks"},
       .input = kShiftKs,
       .expected = kKs},
      {.name = "ShiftKsToIso",
       .arguments = {"--from", "shift-ks", "--to", "iso-2022-kr"},
       .input = kShiftKs,
       .expected = kIso},
      {.name = "IsoToShiftKs",
       .arguments = {"--from", "iso-2022-kr", "--to", "shift-ks"},
       .input = kIso,
       .expected = kShiftKs},
      {.name = "IsoToUtf8",
       .arguments = {"--from", "iso-2022-kr", "--to", "utf-8"},
       .input = kIso,
       .expected = kUtf8},
      {.name = "ShiftKsToUtf8",
       .arguments = {"--from", "shift-ks", "--to", "utf-8"},
       .input = kShiftKs,
       .expected = kUtf8},
      // Detection would read E0 A1 as a Shift-KS character and leave it.
      {.name = "KsHanjaRowE0IsConverted",
       .arguments = {"--from", "ks", "--to", "shift-ks"},
       .input = "\xE0\xA1",
       .expected = "\xE0\x9F"},
      {.name = "SameCodeCopiesUnconvertibleBytes",
       .arguments = {"--from", "shift-ks", "--to", "shift-ks"},
       .input = "\xF1\x40\xFF",
       .expected = "\xF1\x40\xFF"},
      {.name = "IsoToIsoKeepsDesignator",
       .arguments = {"--from", "iso-2022-kr", "--to", "iso-2022-kr"},
       .input = kIso,
       .expected = kIso},
  };
  for (const FilterCase& row : cases) ExpectConverted(row);
}

// The kind is printed in place of the text. ISO-2022-KR input gives "ks" because its shifts are
// decoded before the look, and --to has no effect on the answer. The literal "a\xA0" "b" is split
// because a hex escape takes in all hex digits that follow, and "b" is one.
TEST(Filter, DetectPrintsTheKindTheRoadSaw) {
  const FilterCase cases[] = {
      {.name = "Ks", .arguments = {"--detect"}, .input = kKs, .expected = "ks\n"},
      {.name = "ShiftKs", .arguments = {"--detect"}, .input = kShiftKs, .expected = "shift-ks\n"},
      {.name = "Ascii", .arguments = {"--detect"}, .input = "abc\r\n", .expected = "none\n"},
      {.name = "IsoIsDecodedFirst",
       .arguments = {"--detect", "--to", "shift-ks"},
       .input = kIso,
       .expected = "ks\n"},
      {.name = "AfterQuotedPrintable",
       .arguments = {"--detect", "--mode", "qp"},
       .input = "=88=9F",
       .expected = "shift-ks\n"},
      {.name = "LoneA0IsNone",
       .arguments = {"--detect"},
       .input = "a\xA0" "b",
       .expected = "none\n"},
  };
  for (const FilterCase& row : cases) ExpectConverted(row);
}

// Even --detect prints nothing here, not the "none" it gives for ASCII. The last row names a table
// that does not exist and still succeeds, so empty input must not fail for want of a table. Tests
// of table errors therefore have to send some text.
TEST(Filter, EmptyInputGivesEmptyOutputWhateverTheOptions) {
  const Arguments cases[] = {
      {},
      {"--mode", "7bit"},
      {"--mode", "qp"},
      {"--detect"},
      {"--to", "utf-8"},
      {"--mode", "shift-jis", "--conv-dat", "/nonexistent/conv.dat"},
  };
  for (const Arguments& arguments : cases) {
    // These rows have no name, so the argument list itself serves as the label.
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const FilterRun run = RunFilterProcess(arguments, "");
    ExpectNotConverted(run, 0, "");
  }
}

// The name on the command line takes the place of standard input: if the filter read both or the
// wrong one, the word "ignored" would show in the output.
TEST(Filter, ReadsANamedFilePastTheTextBoxLimit) {
  const TemporaryFolder folder;
  std::string ks;
  std::string shiftKs;
  // Both texts are eight bytes a repeat. After 5000 repeats the size is exactly 40000 and the loop
  // goes on once more, so the file has 40008 bytes and lies past the limit, not on it.
  while (ks.size() <= 40000) {
    ks += kKs;
    shiftKs += kShiftKs;
  }
  const FilterRun run = RunFilterProcess({folder.Write("mail.ks", ks)}, "ignored");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, shiftKs);
  EXPECT_EQ(run.err, "");
}

TEST(Filter, ReadsAPipeOfSeveralMegabytes) {
  std::string ks;
  std::string shiftKs;
  while (ks.size() <= 3'000'000) {
    ks += kKs;
    shiftKs += kShiftKs;
  }
  // A pipe cannot tell its length beforehand, so the filter has to take the text in as it comes.
  // The input is 375001 repeats, 3000008 bytes.
  const FilterRun run = RunFilterProcess({}, ks, TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
  EXPECT_EQ(run.exitStatus, 0);
  // Compared as a bool, since EXPECT_EQ would print both texts, megabytes of them, when they
  // differ.
  EXPECT_TRUE(run.out == shiftKs) << "output of " << run.out.size() << " bytes differs";
  EXPECT_EQ(run.err, "");
}

// Texts of this size are held in blocks that the filter allocates in huge pages.
TEST(Filter, ConvertsAPipeOfTensOfMegabytes) {
  // ISO-2022-KR output has its designator once, at the start of the text, so it is kept apart from
  // the part that repeats.
  const std::string header = "\x1B$)C\r\n";
  std::string ks;
  std::string iso = header;
  while (ks.size() <= 40'000'000) {
    ks += kKs;
    // Drops the six header bytes from the 18 of kIso and leaves 12 a repeat. The output is thus
    // half as long again as the input, 60000018 bytes from 40000008, and a buffer sized by the
    // input would be too small.
    iso += kIso.substr(header.size());
  }
  const FilterRun run =
      RunFilterProcess({"--to", "iso-2022-kr"}, ks, TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.out == iso) << "output of " << run.out.size() << " bytes differs";
  EXPECT_EQ(run.err, "");
}

// A mail spool rewritten while the filter reads it: whenever the cut comes, the filter ends by
// itself (converted or refused), never by a signal. Each round cuts a little later, so that
// some cuts fall while the text is read and some while it is converted; the text taken as it
// is goes to standard output straight from the file's pages, some of them gone.
TEST(Filter, AFileThatShrinksWhileReadEndsWithoutASignal) {
  std::string ks;
  while (ks.size() <= 64'000'000) ks += kKs;
  const TemporaryFolder folder;
  for (const Arguments& arguments : {Arguments{"--to", "utf-8"}, Arguments{"--from", "ks", "--to", "ks"}}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(arguments.front() + " " + std::to_string(round));
      const std::string path = folder.Write("spool.ks", ks);
      std::thread cut([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + 6 * round));
        std::filesystem::resize_file(path, 4096);
      });
      Arguments withPath = arguments;
      withPath.push_back(path);
      const FilterRun run = RunFilterProcess(withPath, "");
      cut.join();
      // Cut before it was mapped, the file converts as what is left of it; cut after, the
      // filter says so and fails. A look at the file while the system is cutting it may find
      // the new size with the old time, and then the time changing: written over, it says.
      if (run.exitStatus != 0) {
        EXPECT_EQ(run.exitStatus, 1);
        const std::string report = "tavelnor-convert: cannot read " + path + ": the file was ";
        EXPECT_TRUE(run.err == report + "cut short while it was read\n" ||
                    run.err == report + "written over while it was read\n")
            << run.err;
      }
    }
  }
}

// Such a file reports the size 0 and still holds text.
TEST(Filter, ReadsAProcFileOfUnknownSize) {
  // Empty input makes --detect print nothing, so "none" proves that the text was read. A filter
  // that trusted the reported size would leave the output empty.
  const FilterRun run = RunFilterProcess({"--detect", "/proc/version"}, "");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "none\n");
}

// A file that cannot be opened is a failure of the run, status 1, and not a usage error, status 2.
TEST(Filter, MissingInputFileIsReported) {
  const FilterRun run = RunFilterProcess({"/nonexistent/mail.txt"}, "");
  ExpectNotConverted(run, 1,
                     "tavelnor-convert: cannot read /nonexistent/mail.txt: No such file or "
                     "directory\n");
}

TEST(Filter, RefusedTextsWriteNothing) {
  const struct {
    const char* name;
    Arguments arguments;
    std::string input;
    std::string err;
  } cases[] = {
      {.name = "NotSevenBit",
       .arguments = {"--mode", "7bit"},
       .input = "\x30\x21\x80",
       .err = "tavelnor-convert: the text is not 7bit\n"},
      {.name = "NotQuotedPrintable",
       .arguments = {"--mode", "qp"},
       .input = "=3d",
       .err = "tavelnor-convert: the text is not Quoted Printable\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ExpectNotConverted(RunFilterProcess(row.arguments, row.input), 1, row.err);
  }
}

TEST(Filter, ConversionErrorsGiveTheirNumberAndMessage) {
  const FilterRun brokenPair = RunFilterProcess({}, "\xB0\xA1\xB0\r\n");
  ExpectNotConverted(brokenPair, 1,
                     "tavelnor-convert: error 5: the text seems to hold Japanese Shift-JIS text\n"
                     "tavelnor-convert: to paste Japanese, use the Shift-JIS conversion (--mode "
                     "shift-jis)\n");

  const FilterRun japanese = RunFilterProcess({"--to", "ks"}, "\x41\xF1\x40");
  EXPECT_EQ(japanese.exitStatus, 1);
  EXPECT_EQ(japanese.out, "");

  // Without detection the Code Change table meets the same bytes and fails the same way.
  const FilterRun fromShiftKs = RunFilterProcess({"--from", "shift-ks", "--to", "ks"},
                                                 "\x88\x9F\xF1\x40");
  EXPECT_EQ(fromShiftKs.exitStatus, 1);
  EXPECT_EQ(fromShiftKs.out, "");
}

// The input's bytes are converted as they are written, pieces of about a megabyte: a broken
// pair after several of them still leaves standard output empty, from a file as from a pipe.
TEST(Filter, AFailureFarIntoTheInputWritesNothing) {
  // The loop ends at exactly 3000000 bytes, 375000 repeats, so the text before the broken pair
  // consists of whole characters.
  std::string ks;
  while (ks.size() < 3'000'000) ks += kKs;
  // The lone B0 lies at offset 3000002. A filter that wrote each converted piece at once would
  // have sent out megabytes by then.
  ks += "\xB0\xA1\xB0\r\n";
  const TemporaryFolder folder;
  const std::string path = folder.Write("long.ks", ks);
  for (const Arguments& arguments : {Arguments{"--to", "shift-ks", path},
                                     Arguments{"--to", "shift-ks"}}) {
    // Three arguments mean that the file is named and standard input is empty; with two the same
    // text comes on standard input.
    const FilterRun run = RunFilterProcess(arguments, arguments.size() == 3 ? "" : ks);
    EXPECT_EQ(run.exitStatus, 1);
    // The size is compared so that a failure prints a number and not the text.
    EXPECT_EQ(run.out.size(), 0u);
  }
}

// An empty name is a file that cannot be opened, never the default: "" is not standard input,
// and --conv-dat "" is not the table beside the program.
TEST(Filter, EmptyFileNamesAreNotTheDefaults) {
  // The message shows the empty name as it was given, with nothing before the colon. The table
  // rows send 82 A0, because empty input succeeds without a table.
  const struct {
    const char* name;
    Arguments arguments;
    std::string input;
    std::string err;
  } cases[] = {
      {.name = "EmptyInputName",
       .arguments = {""},
       .input = kKs,
       .err = "tavelnor-convert: cannot read : No such file or directory\n"},
      {.name = "EmptyConvDat",
       .arguments = {"--mode", "shift-jis", "--conv-dat", ""},
       .input = "\x82\xA0",
       .err = "tavelnor-convert: error 53: table file : No such file or directory\n"},
      {.name = "EmptyJoinedConvDat",
       .arguments = {"--mode", "shift-jis", "--conv-dat="},
       .input = "\x82\xA0",
       .err = "tavelnor-convert: error 53: table file : No such file or directory\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ExpectNotConverted(RunFilterProcess(row.arguments, row.input), 1, row.err);
  }
}

// The default table: the conv.dat beside the program (a build, a portable copy), else the one
// in the data folder of an installed program, wherever it is started from.
TEST(Filter, DefaultConvDatIsBesideTheProgramElseInTheInstalledDataFolder) {
  const TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "bin");
  std::filesystem::create_directories(folder.path() / "share/tavelnor");
  // The filter looks for its table relative to its own place, so the test copies it into a folder
  // laid out like an installation. Started from the build folder, it could find a table there.
  const std::filesystem::path program = folder.path() / "bin/tavelnor-convert";
  std::filesystem::copy_file(TAVELNOR_CONVERT_PATH, program);
  const Arguments arguments = {"--mode", "shift-jis", "--to", "ks"};

  // With neither table present the message names the installed path, the last place tried. The
  // steps of this test build on each other: first no table, then the installed one, then both.
  ExpectNotConverted(RunFilterProcess(arguments, "\x82\xA0", program), 1,
                     "tavelnor-convert: error 53: table file " +
                         folder.PathOf("share/tavelnor/conv.dat") + ": No such file or directory\n");

  folder.Write("share/tavelnor/conv.dat", TwoPairConvDat());
  // The table turns 82 A0 into Shift-KS 88 9F, which --to ks turns into B0 A1.
  const FilterRun installed = RunFilterProcess(arguments, "\x82\xA0", program);
  EXPECT_EQ(installed.exitStatus, 0) << installed.err;
  EXPECT_EQ(installed.out, "\xB0\xA1");

  // Beside the program, 82 A0 has no equivalent: that table wins.
  folder.Write("bin/conv.dat", ConvDatFixture().Pair(0, "\x82\xA0", "").Content());
  // The installed table is still in place and would give B0 A1, so <NA> shows that the one beside
  // the program was used.
  EXPECT_EQ(RunFilterProcess(arguments, "\x82\xA0", program).out, "<NA>");
}

// A table that cannot serve is named with the reason; a device or a pipe is refused before it
// is read, so the filter neither runs out of memory nor waits.
TEST(Filter, ABadConvDatIsNamedWithItsReason) {
  const TemporaryFolder folder;
  const std::string shortTable = folder.Write("short.dat", ConvDatFixture().Content(CrLf, 3));
  // A good table followed by ConvTableLargestFile commas passes the limit by the length of the
  // table itself, so it is refused for its size and not for its first fields.
  const std::string hugeTable =
      folder.Write("huge.dat", ConvDatFixture().Content() + Text(ConvTableLargestFile, ','));
  // Nobody writes to this pipe. A plain open for reading would wait for a writer without end and
  // the test would hang, not fail. /dev/zero is the opposite case, a file that never ends.
  const std::string pipe = folder.PathOf("pipe.dat");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string table;
    std::string err;
  } cases[] = {
      {"/nonexistent/conv.dat",
       "error 53: table file /nonexistent/conv.dat: No such file or directory"},
      {"/dev/zero", "error 53: table file /dev/zero: not a regular file"},
      {pipe, "error 53: table file " + pipe + ": not a regular file"},
      {folder.PathOf(""), "error 53: table file " + folder.PathOf("") + ": not a regular file"},
      {hugeTable,
       "error 53: table file " + hugeTable + ": larger than 16 MiB, too large for a table"},
      {shortTable,
       "error 62: table file " + shortTable + ": ends before all 14794 fields of the table"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.table);
    ExpectNotConverted(RunFilterProcess({"--mode", "shift-jis", "--conv-dat", row.table}, "\x82\xA0"),
                       1, "tavelnor-convert: " + row.err + "\n");
  }
}

TEST(Filter, ShiftJisReportsNaOnce) {
  const TemporaryFolder folder;
  const std::string table = folder.Write("conv.dat", TwoPairConvDat());
  const FilterRun run = RunFilterProcess({"--mode", "shift-jis", "--conv-dat", table, "--to", "ks"},
                                         "\x82\xA0\x82\xA2 \x82\xA2\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "\xB0\xA1<NA> <NA>\r\n");
  EXPECT_EQ(run.err,
            "tavelnor-convert: some characters cannot be converted\n"
            "tavelnor-convert: the characters that were not converted are shown as <NA>\n");
}

// With the shipped table: Windows Japanese whose IBM extension pairs (山﨑 ⅰ ∵ 髙) convert as
// their twins do; a pair still left over is named with its place wherever it cannot go.
TEST(Filter, ShiftJisReadsWindowsPairsAsTheirTwinsAndNamesALeftOverPair) {
  for (const std::string windows :
       {"\x8E\x52\xFA\xB1\xFA\x40\xFA\x5B\xFB\xFC\r\n",
        "\x8E\x52\xED\x95\xEE\xEF\x81\xE6\xEE\xE0\r\n"}) {
    const FilterRun ks = RunFilterProcess({"--mode", "shift-jis", "--to", "ks"}, windows);
    EXPECT_EQ(ks.exitStatus, 0);
    EXPECT_EQ(ks.out, "\xDF\xA3\xD0\xF8\xA5\xA1\xA1\xF1\xCD\xD4\r\n");  // 山崎ⅰ∵高 in KS
    EXPECT_EQ(ks.err, "");
    const FilterRun utf8 = RunFilterProcess({"--mode", "shift-jis", "--to", "utf-8"}, windows);
    EXPECT_EQ(utf8.out, "山崎ⅰ∵高\r\n");
  }

  const std::string leftOver = "\x8E\x52\r\n\x8E\x52\xF5\x40";
  for (const char* code : {"ks", "iso-2022-kr", "utf-8"}) {
    SCOPED_TRACE(code);
    ExpectNotConverted(
        RunFilterProcess({"--mode", "shift-jis", "--to", code}, leftOver), 1,
        "tavelnor-convert: error 5: the character F5 40 at line 2, character 2, has no line in "
        "the table, so the text was not converted\n"
        "tavelnor-convert: remove it, or add a line for it to conv.dat\n");
  }
  const FilterRun shiftKs = RunFilterProcess({"--mode", "shift-jis"}, leftOver);
  EXPECT_EQ(shiftKs.exitStatus, 0);
  EXPECT_EQ(shiftKs.out, "\xE0\x42\r\n\xE0\x42\xF5\x40");
}

// One replacement stands for one unit, however long: the pair AD A1 and the single byte 80 each
// become one EF BF BD. The offset 2 is that of AD, after the two bytes of the first syllable.
TEST(Filter, Utf8ReportsUnmappedUnitsOnceAndSucceeds) {
  // AD A1 lies in a KS row without characters; 0x80 is no KS byte at all.
  const FilterRun run = RunFilterProcess({"--to", "utf-8"}, "\xB0\xA1\xAD\xA1 \x80\r\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out, "\xEA\xB0\x80\xEF\xBF\xBD \xEF\xBF\xBD\r\n");
  EXPECT_EQ(run.err,
            "tavelnor-convert: 2 unit(s) without a Unicode mapping became U+FFFD; the first at "
            "byte offset 2 of the input\n");
}

// The offset names the input's own byte, whatever the road did before the KS Code text.
TEST(Filter, Utf8ReportsTheOffsetOfTheFirstUnmappedUnitInTheInput) {
  // In the second row six designator bytes, 0E 30 21 0F, a space and 0E come before 2D 21, the
  // seven-bit form of AD A1, which puts it at offset 12. Counted in the decoded KS text it would
  // be 3, so the filter has to keep track of positions in the input. In the third row the shift
  // stays on across the space, which gives 6 + 3 + 1 = 10.
  const struct {
    const char* name;
    Arguments arguments;
    std::string input;
    std::size_t offset;
  } cases[] = {
      {"KsCode", {"--to", "utf-8"}, "\xB0\xA1 \xAD\xA1", 3},
      {"Iso2022KrPastTheDesignatorAndShifts", {"--to", "utf-8"},
       "\x1B$)C\r\n\x0E\x30\x21\x0F \x0E\x2D\x21\x0F\r\nA", 12},
      {"Iso2022KrInTheFormWrittenBefore", {"--to", "utf-8"}, "\x1B$)C\r\n\x0E\x30\x21 \x2D\x21", 10},
      {"FromIso2022Kr", {"--from", "iso-2022-kr", "--to", "utf-8"},
       "\x1B$)C\r\n\x0E\x30\x21\x0F\r\n\x0E\x2D\x21\x0F", 13},
      {"AtTheStart", {"--to", "utf-8"}, "\xAD\xA1\xB0\xA1", 0},
      {"LongTextBeforeIt", {"--to", "utf-8"}, std::string(5000, 'a') + "\xB0\xA1\xAD\xA1", 5002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FilterRun run = RunFilterProcess(c.arguments, c.input);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.err, "tavelnor-convert: 1 unit(s) without a Unicode mapping became U+FFFD; the "
                       "first at byte offset " + std::to_string(c.offset) + " of the input\n");
  }
}

TEST(Filter, Utf8InputEntersAsUnicodeText) {
  const std::string utf8Lf = "\xEA\xB0\x80 \xED\x95\x9C\nA";
  // The rows name no fields, so their values must keep the order of FilterCase. C8 B8 is also
  // well-formed UTF-8, for U+0238, and is left to KS when detected; the C3 A9 row shows that a
  // text of two-byte forms is accepted once --from utf-8 says so.
  const FilterCase cases[] = {
      {"DetectedIntoShiftKs", {}, kUtf8, kShiftKs},
      {"DetectedIntoIso", {"--to", "iso-2022-kr"}, kUtf8, kIso},
      {"DetectedIntoUtf8GivesItBack", {"--to", "utf-8"}, kUtf8, kUtf8},
      {"LfLinesStay", {"--to", "ks"}, utf8Lf, "\xB0\xA1 \xC7\xD1\nA"},
      {"ByteOrderMarkIsDropped", {"--to", "ks"}, "\xEF\xBB\xBF" + kUtf8, kKs},
      {"QuotedPrintableUtf8", {"--mode", "qp", "--to", "ks"}, "=EA=B0=80", "\xB0\xA1"},
      {"FromUtf8", {"--from", "utf-8", "--to", "shift-ks"}, kUtf8, kShiftKs},
      {"FromUtf8IntoIso", {"--from", "utf-8", "--to", "iso-2022-kr"}, kUtf8, kIso},
      {"FromUtf8ToUtf8Copies", {"--from", "utf-8", "--to", "utf-8"}, "\xC3\xA9", "\xC3\xA9"},
      // Without --from, a text of two-byte forms only is no UTF-8 text: C8 B8 is KS 홍.
      {"OneKsSyllableStaysKs", {"--to", "ks"}, "\xC8\xB8", "\xC8\xB8"},
      {"DetectSaysUtf8", {"--detect"}, kUtf8, "utf-8\n"},
      {"DetectSaysKsForOneKsSyllable", {"--detect"}, "\xC8\xB8", "ks\n"},
  };
  for (const FilterCase& row : cases) ExpectConverted(row);
}

TEST(Filter, Utf8CharactersThatBecameQuestionMarksAreReportedAndTheTextWritten) {
  for (const Arguments& arguments : {Arguments{"--to", "ks"}, Arguments{"--from", "utf-8", "--to", "ks"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const FilterRun run = RunFilterProcess(arguments, "\xEA\xB0\x80\xF0\x9F\x98\x80\xEF\xBD\xB1");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "\xB0\xA1??");
    EXPECT_EQ(run.err,
              "tavelnor-convert: 2 character(s) could not be converted and were replaced with "
              "\"?\"\n");
  }
}

std::string UnfitReport(int count) {
  return "tavelnor-convert: " + std::to_string(count) +
         " character(s) could not be converted and were replaced with \"?\"\n";
}

// Text that is not KS X 1001 Korean: kept exact where the output can hold it, "?" and a count
// where it cannot.
TEST(Filter, TextBeyondKsKeepsWhatTheOutputCanHold) {
  const std::string mixedUtf8 = "한글 😀 中文简体 똠 ÄÖ\n";
  const struct {
    const char* name;
    Arguments arguments;
    std::string input;
    std::string out;
    std::string err;
  } cases[] = {
      {"Utf8IntoUtf8IsKeptWhole", {"--to", "utf-8"}, mixedUtf8, mixedUtf8, ""},
      {"Utf8IntoUtf8DropsTheByteOrderMark", {"--to", "utf-8"}, "\xEF\xBB\xBF" + mixedUtf8,
       mixedUtf8, ""},
      // 😀 简 体 똠 Ä Ö are not in KS X 1001.
      {"Utf8IntoKsCountsWhatKsLacks", {"--to", "ks"}, mixedUtf8,
       "\xC7\xD1\xB1\xDB ? \xF1\xE9\xD9\xFE?? ? ??\n", UnfitReport(6)},
      // Japanese takes the Hangul branch: kana and kanji are KS X 1001 characters; ー is not.
      {"JapaneseUtf8IntoKs", {"--to", "ks"}, "日本語のメール",
       "\xEC\xED\xDC\xE2\xE5\xDE\xAA\xCE\xAB\xE1?\xAB\xEB",
       UnfitReport(1)},
      {"FromUtf8LatinIsCounted", {"--from", "utf-8", "--to", "ks"}, "é\n", "?\n", UnfitReport(1)},
      // Hangul that all becomes "?" leaves a text without Korean, which no code changes; read
      // as --from says, it is KS Code all the same.
      {"NoKoreanLeftIntoIso", {"--to", "iso-2022-kr"}, "\xEA\xB0\x82 A", "? A", UnfitReport(1)},
      {"FromUtf8WithNoKoreanLeftIntoIso", {"--from", "utf-8", "--to", "iso-2022-kr"},
       "\xEA\xB0\x82", "\x1B$)C\r\n?", UnfitReport(1)},
      {"QuotedPrintableWithLfLines", {"--mode", "qp", "--to", "ks"}, "=B0=A1=\n=C7=D1\nabc\n",
       "\xB0\xA1\xC7\xD1\nabc\n", ""},
      {"CodeNamesInAnyCase", {"--to", "EUC-KR"}, kKs, kKs, ""},
      {"Cp949IsKsCode", {"--from", "cp949", "--to", "UTF8"}, kKs, kUtf8, ""},
      {"OutlooksLabelIsKsCode", {"--from", "ks_c_5601-1987", "--to", "shift-ks"}, kKs, kShiftKs,
       ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const FilterRun run = RunFilterProcess(row.arguments, row.input);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
  }
}

// Long enough to be converted on several threads: the pieces come out in the text's order with
// every "?" counted, on each road into a Korean code.
TEST(Filter, LongUtf8IntoKoreanCodesIsTheWholeConversion) {
  std::string utf8;
  for (int n = 0; utf8.size() < (std::size_t{5} << 20); ++n) {
    utf8 += n % 7 == 0 ? "\xF0\x9F\x98\x80" : n % 3 == 0 ? " line\r\n" : "\xED\x95\x9C\xEA\xB8\x80";
  }
  const std::optional<UnicodeBytes> ks = ConvertUtf8TextToKs(utf8);
  ASSERT_TRUE(ks);
  const std::string shiftKs = ConvertKsToShiftKs(ks->bytes);
  const std::string iso = ConvertKsToIso(ks->bytes);
  const std::string report = "tavelnor-convert: " + std::to_string(ks->unfitCharacters) +
                             " character(s) could not be converted and were replaced with \"?\"\n";
  const struct {
    Arguments arguments;
    const std::string& out;
  } cases[] = {
      {{"--to", "ks"}, ks->bytes},
      {{"--from", "utf-8", "--to", "ks"}, ks->bytes},
      {{"--to", "shift-ks"}, shiftKs},
      {{"--from", "utf-8", "--to", "shift-ks"}, shiftKs},
      {{"--to", "iso-2022-kr"}, iso},
      {{"--from", "utf-8", "--to", "iso-2022-kr"}, iso},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const FilterRun run = RunFilterProcess(c.arguments, utf8);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.out == c.out);  // megabytes: no printing of both
    EXPECT_EQ(run.err, report);
  }
}

TEST(Filter, FromUtf8RefusesTextThatIsNotUtf8) {
  // A fault far into a long text too: nothing of the text before it is written.
  std::string longText;
  while (longText.size() < (std::size_t{3} << 20)) longText += "\xED\x95\x9C ";
  for (const std::string& input : {std::string("\xB0\xA1"), std::string("\xC0\xAF"),
                                  std::string("\xED\xA0\x80"), std::string("\xEA\xB0"),
                                  longText + "\xB0\xA1" + longText}) {
    const FilterRun run = RunFilterProcess({"--from", "utf-8", "--to", "ks"}, input);
    ExpectNotConverted(run, 1, "tavelnor-convert: the text is not valid UTF-8\n");
  }
}

TEST(Filter, UsageErrorsExitTwoWithNothingWritten) {
  const struct {
    const char* name;
    Arguments arguments;
    std::string reason;
  } cases[] = {
      {"UnknownOption", {"--verbose"}, "unknown option --verbose"},
      {"UnknownCode", {"--to", "big5"}, "invalid value for --to: big5"},
      {"ModeNamesAreLowerCase", {"--mode", "QP"}, "invalid value for --mode: QP"},
      {"FromTakesNoOtherCode", {"--from", "latin1"}, "invalid value for --from: latin1"},
      {"MissingValue", {"--to"}, "a value is missing after --to"},
      {"FlagWithValue", {"--detect=yes"}, "no value is taken by --detect"},
      {"FromWithMode", {"--from", "ks", "--mode", "qp"}, "--from cannot be combined with --mode"},
      {"FromWithDetect", {"--from", "ks", "--detect"}, "--from cannot be combined with --detect"},
      {"TwoFiles", {"a.txt", "b.txt"}, "only one input file can be given"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    ExpectNotConverted(RunFilterProcess(row.arguments, kKs), 2,
                       "tavelnor-convert: " + row.reason +
                           "\ntavelnor-convert: Try 'tavelnor-convert --help'.\n");
  }
}

TEST(Filter, HelpGoesToStandardOutput) {
  const FilterRun run = RunFilterProcess({"--help"}, kKs);
  EXPECT_EQ(run.exitStatus, 0);
  // Checks the first line alone, so that the list of options can change without this test.
  EXPECT_TRUE(run.out.starts_with("Usage: tavelnor-convert [OPTIONS] [FILE]\n")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(Filter, VersionGoesToStandardOutput) {
  const FilterRun run = RunFilterProcess({"--version"}, kKs);
  EXPECT_EQ(run.exitStatus, 0);
  // TAVELNOR_VERSION has to be a string literal, because it is joined with its neighbours at
  // compile time.
  EXPECT_EQ(run.out, "tavelnor-convert " TAVELNOR_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace tavelnor
