// Mail folders: mbox folders split and quoted as mail libraries read them, compressed ones,
// Maildirs read and written, in-process and through the filter.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/folder_bytes.h"
#include "cli/from_quoting.h"
#include "cli/maildir.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_reader.h"
#include "tests/cli/filter_process.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// The build defines this path. The tests rely on corpus.mbox under it holding 11 messages, since
// 20 copies must give 220, and on the folder itself being neither empty nor a Maildir.
const fs::path kCorpus = TAVELNOR_MAIL_CORPUS;

// The shape of GMime's own test folder: each "From -" line after a line of text.
const std::string kThreeMessages =
    "From - Mon Jan  1 00:00:00 2001\n"
    "Subject: one\n"
    "\n"
    "first body\n"
    "From - Mon Jan  1 00:00:01 2001\n"
    "Subject: two\n"
    "\n"
    ">From now on, quoted\n"
    ">>From twice\n"
    "From - Mon Jan  1 00:00:02 2001\n"
    "Subject: three\n"
    "\n"
    "last body";

// One file descriptor on `bytes`, in a file of its own.
class FolderFile {
 public:
  explicit FolderFile(TextView bytes) : fd_(open(files_.Write("mbox", bytes).c_str(), O_RDONLY)) {}
  // The descriptor is valid only as long as this object, so a FolderBytes made from fd() must not
  // be used after it.
  ~FolderFile() { close(fd_); }
  int fd() const { return fd_; }
  std::string path() const { return files_.PathOf("mbox"); }

 private:
  // This must stay declared before fd_: members are initialised in the order of their declaration,
  // and opening fd_ writes the file through files_. At the end the destructor closes the
  // descriptor first, then the folder object goes.
  TemporaryFolder files_;
  int fd_;
};

// Reads until Next() gives no message. A FolderReadError passes through to the caller, which is
// how ReadError gets its text. The file, the byte source and the reader are locals in that order,
// so each outlives the one built on it.
std::vector<FolderMessage> ReadFolder(TextView folder,
                                      std::size_t blockSize = MboxReader::DefaultBlockSize) {
  const FolderFile file(folder);
  FolderBytes bytes(file.fd());
  MboxReader reader(bytes, blockSize);
  std::vector<FolderMessage> messages;
  while (std::optional<FolderMessage> message = reader.Next()) messages.push_back(*message);
  return messages;
}

// Turns the exception into its text, so that a test can compare it with EXPECT_EQ. A folder that
// reads well gives a sentence no error uses, and the comparison then fails with a readable
// message.
std::string ReadError(TextView folder) {
  try {
    ReadFolder(folder);
  } catch (const FolderReadError& error) {
    return error.what();
  }
  return "read without an error";
}

// Keeps the message texts alone. Comparisons made through this function say nothing about the
// "From " lines.
std::vector<std::string> Messages(const std::vector<FolderMessage>& messages) {
  std::vector<std::string> texts;
  for (const FolderMessage& message : messages) texts.push_back(message.message);
  return texts;
}

// Every block size, so that each "From " line is cut everywhere.
TEST(MboxReader, SplitsAtEveryFromLineAndUnquotesWhateverTheBlocks) {
  const std::vector<std::string> fromLines = {"From - Mon Jan  1 00:00:00 2001\n",
                                              "From - Mon Jan  1 00:00:01 2001\n",
                                              "From - Mon Jan  1 00:00:02 2001\n"};
  // One ">" goes from each quoted line, so ">>From twice" keeps one. The last message has no line
  // break at its end, and the reader must not add one.
  const std::vector<std::string> messages = {
      "Subject: one\n\nfirst body\n",
      "Subject: two\n\nFrom now on, quoted\n>From twice\n",
      "Subject: three\n\nlast body"};
  // Size 1 hands over single bytes; the last size is one more than the folder, so that a block is
  // never filled and the end comes within the first one.
  for (std::size_t blockSize = 1; blockSize <= kThreeMessages.size() + 1; ++blockSize) {
    SCOPED_TRACE(blockSize);
    const std::vector<FolderMessage> read = ReadFolder(kThreeMessages, blockSize);
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t index = 0; index < read.size(); ++index) {
      EXPECT_EQ(read[index].fromLine, fromLines[index]);
      EXPECT_EQ(read[index].message, messages[index]);
      // An mbox gives a message no place of its own, unlike a file out of a Maildir.
      EXPECT_FALSE(read[index].place);
    }
  }
}

// One empty line goes, with either line break, and also at the end of the folder: "b\n\n" gives
// "b\n", "d\r\n\r\n" gives "d\r\n", and the last message, two empty lines, keeps one of them.
TEST(MboxReader, TheEmptyLineBeforeTheNextMessageIsTheFolders) {
  EXPECT_EQ(Messages(ReadFolder("From a\nb\n\nFrom c\r\nd\r\n\r\nFrom e\n\n\n")),
            (std::vector<std::string>{"b\n", "d\r\n", "\n"}));
  // A "From " line cut off by the end of the file still begins a message, here an empty one. A
  // folder of no bytes holds no message and is no error either.
  EXPECT_EQ(Messages(ReadFolder("From a")), std::vector<std::string>{""});
  EXPECT_TRUE(ReadFolder("").empty());
}

TEST(MboxReader, WhatDoesNotBeginAsAFolderIsNone) {
  const std::string notAFolder = "not an mbox folder: it does not begin with a \"From \" line";
  // The reader must not search ahead: the last two inputs do hold a "From " line, but not at their
  // first byte. "Fro" ends before the prefix is complete and must be refused, not waited on.
  for (const std::string& bytes :
       {std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"), std::string("\x89PNG\r\n\x1A\n", 8),
        std::string("Fro"), std::string("\nFrom a\n"), std::string("Subject: x\n\nFrom a\n")}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(ReadError(bytes), notAFolder);
  }
}

TEST(FromQuoting, QuotesAndUnquotesOneLevel) {
  // Each row is checked both ways: quoting adds one ">" to a line of any number of ">" followed by
  // "From ", and unquoting takes one away. ">>From c" becomes ">>>From c" and comes back, so no
  // level is lost. ">x From" is left alone because "From " does not follow its ">".
  const struct {
    const char* text;
    const char* quoted;
  } cases[] = {
      {"From here\n", ">From here\n"},
      {">From here\r\n", ">>From here\r\n"},
      {"a\nFrom b\n>>From c\nFrom", "a\n>From b\n>>>From c\nFrom"},
      {"From", "From"},            // no space: no "From " line
      {" From x\n>x From\n", " From x\n>x From\n"},
      {"", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QuoteFromLines(row.text), row.quoted);
    EXPECT_EQ(UnquoteFromLines(row.quoted), row.text);
  }
  // A writer that quoted "From " lines only: its own ">From " lines lose their ">".
  EXPECT_EQ(UnquoteFromLines(">From x\n>y\n"), "From x\n>y\n");
}

// The folder compressed as the program of `compression` does it, in two streams one after
// the other.
std::string Compressed(Compression compression, const std::string& bytes) {
  // With an odd size the second half takes the extra byte. Two streams make the reader go on after
  // the first one ends; a reader that stopped there would return half the folder.
  const std::string first = bytes.substr(0, bytes.size() / 2);
  const std::string second = bytes.substr(first.size());
  std::string result;
  for (const std::string& part : {first, second}) {
    // Each encoder gets a single call, so its whole output must fit here. The 1024 extra bytes are
    // for the headers and trailers, and for a part that hardly shrinks.
    std::string out(part.size() + 1024, '\0');
    std::size_t size = out.size();
    if (compression == Compression::Gzip) {
      z_stream stream{};
      // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer instead of
      // its own zlib wrapping.
      deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
      stream.avail_in = static_cast<uInt>(part.size());
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = static_cast<uInt>(out.size());
      // Z_FINISH in one call returns Z_STREAM_END only when all the output fitted. The size has to
      // be taken from the stream before deflateEnd.
      EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
      size = stream.total_out;
      deflateEnd(&stream);
    } else if (compression == Compression::Xz) {
      // liblzma writes from this offset on and moves it forward, so it must start at 0 and ends as
      // the size of the stream.
      std::size_t position = 0;
      EXPECT_EQ(lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr,
                                        reinterpret_cast<const uint8_t*>(part.data()),
                                        part.size(), reinterpret_cast<uint8_t*>(out.data()),
                                        &position, out.size()),
                LZMA_OK);
      size = position;
    } else {
      // With the checksum the zstd program writes.
      ZSTD_CCtx* const context = ZSTD_createCCtx();
      ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
      size = ZSTD_compress2(context, out.data(), out.size(), part.data(), part.size());
      // The result is either a size or an error code in the same type, so it has to be tested
      // before it can count as a size.
      EXPECT_FALSE(ZSTD_isError(size));
      ZSTD_freeCCtx(context);
    }
    // The buffer is longer than the stream. Its unused zero bytes would otherwise stand between
    // the two streams.
    result += out.substr(0, size);
  }
  return result;
}

constexpr Compression kCompressions[] = {Compression::Gzip, Compression::Xz, Compression::Zstd};

TEST(FolderBytes, ACompressedFolderReadsAsItsPlainBytes) {
  const std::string folder = ReadWholeFile(kCorpus / "corpus.mbox");
  for (const Compression compression : kCompressions) {
    SCOPED_TRACE(CompressionName(compression));
    // The 5 bytes cut off below reach into the end of each format: gzip closes with 8 bytes of
    // checksum and length, xz with a 12-byte footer, and zstd with a 4-byte checksum, which is
    // lost together with the byte before it.
    const std::string compressed = Compressed(compression, folder);
    // With 7 bytes a block, the decoder has to hand out its output in small pieces and keep its
    // state between reads.
    for (const std::size_t blockSize : {std::size_t{7}, MboxReader::DefaultBlockSize}) {
      const std::vector<FolderMessage> read = ReadFolder(compressed, blockSize);
      const std::vector<FolderMessage> plain = ReadFolder(folder, blockSize);
      EXPECT_EQ(Messages(read), Messages(plain));
    }
    // Cut inside its second stream, and with a byte of the first stream changed.
    EXPECT_EQ(ReadError(compressed.substr(0, compressed.size() - 5)),
              std::string(CompressionName(compression)) + " data ends inside a stream");
    std::string damaged = compressed;
    // Exclusive or with a value other than zero is sure to change the byte. The message is then
    // compared by its beginning, as what follows the colon depends on the damage found.
    damaged[damaged.size() / 4] ^= 0x55;
    EXPECT_TRUE(ReadError(damaged).starts_with(std::string(CompressionName(compression)) +
                                               " data is damaged: "))
        << ReadError(damaged);
  }
  // The compression is recognised from the bytes, as ReadFolder passes nothing else. The check for
  // a "From " line then applies to the unpacked bytes, and gives the same error as for a plain
  // file.
  EXPECT_EQ(ReadError(Compressed(Compression::Gzip, "Subject: no folder\n\n")),
            "not an mbox folder: it does not begin with a \"From \" line");
}

TEST(FolderBytes, AFileCutShortWhileReadIsTold) {
  // The file is 7 + 10000 + 1 = 10008 bytes long, far more than the first block of 100, so most of
  // it is still unread when it is cut to 200.
  const std::string folder = "From a\n" + std::string(10000, 'x') + "\n";
  const FolderFile file(folder);
  FolderBytes bytes(file.fd());
  char block[100];
  EXPECT_EQ(bytes.Read(block, sizeof block), sizeof block);
  ASSERT_EQ(truncate(file.path().c_str(), 200), 0);
  while (bytes.Read(block, sizeof block) > 0) {
  }
  EXPECT_EQ(bytes.Change(), InputChange::CutShort);

  // The same folder left alone must give None; otherwise a Change() that reported a cut at every
  // end would pass.
  const FolderFile whole(folder);
  FolderBytes unchanged(whole.fd());
  while (unchanged.Read(block, sizeof block) > 0) {
  }
  EXPECT_EQ(unchanged.Change(), InputChange::None);
}

TEST(MaildirPlace, ComesOfTheStatusFields) {
  // R becomes S, A becomes R, F stays F and D becomes T, while O adds no letter. "RO" with "AF"
  // thus gives S, R and F, written in alphabetical order as FRS. A Status field without a flag
  // still means cur and an empty ":2,"; with neither field the message is new and its name has no
  // suffix. Field names match in any case, and CRLF lines count as well.
  const struct {
    const char* header;
    const char* name;
    MaildirSubfolder subfolder;
  } cases[] = {
      {"Subject: new\n\n", "u", MaildirSubfolder::New},
      {"Status: O\n\n", "u:2,", MaildirSubfolder::Cur},
      {"Status: RO\nX-Status: AF\n\n", "u:2,FRS", MaildirSubfolder::Cur},
      {"status: R\r\nx-status: D\r\n\r\n", "u:2,ST", MaildirSubfolder::Cur},
      {"Subject: x\n\nStatus: RO\n", "u", MaildirSubfolder::New},  // in the body: not a field
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.header);
    const MaildirPlace place = MaildirPlaceOf(row.header, "u");
    EXPECT_EQ(place.name, row.name);
    EXPECT_EQ(place.subfolder, row.subfolder);
  }
}

// Collects what the conversion writes, in order.
class Collected final : public FolderWriter {
 public:
  void Write(const FolderMessage& source, TextView text) override {
    // The "From " line is stored with the text, so comparing two runs covers the separators, the
    // converted text and the order of the messages at once.
    texts.push_back(source.fromLine + std::string(text));
  }
  void Finish() override { finished = true; }

  std::vector<std::string> texts;
  bool finished = false;
};

// A system that gives `threads` threads at most, as a limit on processes does.
ThreadStarter GivingAtMost(unsigned threads, std::atomic<unsigned>& started) {
  // The counter is held by reference and must outlive the starter. Past the limit the starter
  // throws std::system_error, as the std::thread constructor does when the system has no thread to
  // give.
  return [threads, &started](std::function<void()> work) {
    if (started >= threads) throw std::system_error(EAGAIN, std::generic_category());
    ++started;
    return std::thread(std::move(work));
  };
}

TEST(FolderConversion, ThreadsThatCannotStartLeaveTheWorkToTheOthers) {
  std::string folder;
  for (int copy = 0; copy < 20; ++copy) folder += ReadWholeFile(kCorpus / "corpus.mbox");
  const MailRoad road;
  const FilterCode utf8{.code = DocumentCode::Ks, .utf8 = true};
  // Each run opens the folder anew, because a reader is used up once it has reached the end.
  const auto convert = [&](unsigned jobs, const ThreadStarter& startThread) {
    const FolderFile file(folder);
    FolderBytes bytes(file.fd());
    MboxReader reader(bytes);
    Collected collected;
    const MboxConversion counts =
        ConvertFolderMessages(reader, collected, road, utf8, jobs, nullptr, nullptr, startThread);
    EXPECT_EQ(counts.messages, 220u);
    EXPECT_TRUE(collected.finished);
    return collected.texts;
  };
  // The run with one job is the measure: with more jobs the messages must come out the same and in
  // the same order.
  const std::vector<std::string> expected = convert(1, StartThread);
  // With 0 no thread starts at all, so the calling thread has to do the whole work. The last check
  // shows that the conversion used as many threads as it was given.
  for (const unsigned given : {0u, 1u, 3u}) {
    SCOPED_TRACE(given);
    std::atomic<unsigned> started{0};
    EXPECT_EQ(convert(8, GivingAtMost(given, started)), expected);
    EXPECT_EQ(started, given);
  }
}

// --- Through the filter.

const std::string kNotAFolderReport =
    "tavelnor-convert: cannot read standard input: not an mbox folder: it does not begin with "
    "a \"From \" line\n";

// The messages of a folder the filter wrote, as its own reader splits them.
std::vector<std::string> MessagesOf(const std::string& folder) {
  // The reader takes one ">" off quoted lines, so expected texts are written unquoted here, while
  // run.out holds the quoted form.
  return Messages(ReadFolder(folder));
}

TEST(FolderFilter, FromLinesInABodyAreQuotedSoTheFolderSplitsBack) {
  const FilterRun run = RunFilterProcess({"--mbox", "--to", "utf-8"}, kThreeMessages);
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_NE(run.out.find("\n>From now on, quoted\n>>From twice\n"), std::string::npos) << run.out;
  const std::vector<std::string> messages = MessagesOf(run.out);
  ASSERT_EQ(messages.size(), 3u) << run.out;
  EXPECT_NE(messages[1].find("\nFrom now on, quoted\n>From twice\n"), std::string::npos);
  // The input ends without a line break, and the reader adds none, so this one comes from the
  // filter's output.
  EXPECT_NE(messages[2].find("last body\n"), std::string::npos);
}

TEST(FolderFilter, ACompressedFolderGivesWhatItsPlainBytesGive) {
  const std::string folder = ReadWholeFile(kCorpus / "corpus.mbox");
  // The compressed runs are held against this one, not against a fixed status or text, so reports
  // about the corpus itself do not matter.
  const FilterRun plain = RunFilterProcess({"--mbox", "--to", "utf-8"}, folder);
  for (const Compression compression : kCompressions) {
    SCOPED_TRACE(CompressionName(compression));
    const FilterRun run =
        RunFilterProcess({"--mbox", "--to", "utf-8"}, Compressed(compression, folder),
                         TAVELNOR_CONVERT_PATH, FilterInput::Pipe);
    EXPECT_EQ(run.exitStatus, plain.exitStatus);
    // Compared inside EXPECT_TRUE, a difference is reported without printing both folders.
    EXPECT_TRUE(run.out == plain.out);
    EXPECT_EQ(run.err, plain.err);
  }
}

TEST(FolderFilter, WhatIsNoFolderWritesNothing) {
  std::string random(4096, '\0');
  unsigned state = 12345;
  // A linear congruential generator with a fixed start gives the same bytes on every run. The
  // unsigned state wraps around, and the shift takes bits 16 to 23, as the lowest bits of such a
  // generator repeat quickly.
  for (char& byte : random) byte = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
  for (const std::string& input : {random, std::string("%PDF-1.4\n1 0 obj\n<< >>\nendobj\n")}) {
    const FilterRun run = RunFilterProcess({"--mbox"}, input);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kNotAFolderReport);
  }
}

TEST(FolderFilter, MimeOnAFolderSaysSo) {
  const FilterRun run = RunFilterProcess({"--mime"}, kThreeMessages);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tavelnor-convert: the input is an mbox folder, not one message: read it with "
            "--mbox\n");
}

// Every file under `folder`, by its path there, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  // The map sorts by path, and tests below count on it: a folder comes right before its contents.
  // Folders get an entry too, so an empty tmp is seen, and relative paths let trees in different
  // places be compared.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    files[name] = entry.is_regular_file() ? ReadWholeFile(entry.path()) : "(folder)";
  }
  return files;
}

class MaildirFilter : public ::testing::Test {
 protected:
  MaildirFilter() {
    // This makes the input folder as well. The members declared further down are already set,
    // since their initialisers run before the constructor body.
    for (const char* subfolder : {"tmp", "cur", "new"}) fs::create_directories(input / subfolder);
    // "sKE=" is the bytes B0 A1, 가 in KS Code, so a converted subject shows that character in
    // UTF-8. The body line begins with "From " to tell quoting from no quoting.
    WriteWholeFile(input / "cur" / "1000.A.host:2,RS",
                   "Subject: =?EUC-KR?B?sKE=?=\n\nFrom here, a body line\n");
    WriteWholeFile(input / "new" / "1001.B.host", "Subject: two\n\nsecond\n");
    // A name that begins with a dot is no message: the tests expect two messages and no such file
    // in the output.
    WriteWholeFile(input / "new" / ".hidden", "no message\n");
  }

  FilterRun Run(Arguments arguments) {
    // The common arguments go in front, so that a test's own, such as "--into", follow them.
    // Standard input is empty, as the mail is read from the path.
    arguments.insert(arguments.begin(), {"--maildir", input.string(), "--to", "utf-8"});
    return RunFilterProcess(arguments, "");
  }

  TemporaryFolder folders;
  // Must stay below folders, whose path it is made from.
  const fs::path input = folders.path() / "in";
};

TEST_F(MaildirFilter, IntoAMaildirKeepsNamesFlagsAndSubfolders) {
  const auto before = FilesUnder(input);
  const fs::path output = folders.path() / "out";
  // The slash at the end asks for a Maildir where nothing exists yet. A new path without it
  // becomes an mbox file, as the next test shows.
  const FilterRun run = Run({"--into", output.string() + "/"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(FilesUnder(input), before);
  const auto written = FilesUnder(output);
  std::vector<std::string> names;
  for (const auto& [name, bytes] : written) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"cur", "cur/1000.A.host:2,RS", "new",
                                             "new/1001.B.host", "tmp"}));
  EXPECT_NE(written.at("cur/1000.A.host:2,RS").find("가"), std::string::npos);
  // In a Maildir, a body line "From " is no folder's to quote.
  EXPECT_NE(written.at("cur/1000.A.host:2,RS").find("\nFrom here, a body line\n"),
            std::string::npos);
  EXPECT_EQ(fs::status(output / "new" / "1001.B.host").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // Once more into the same: nothing written over.
  const FilterRun again = Run({"--into", output.string()});
  EXPECT_EQ(again.exitStatus, 1);
  // Both names are taken, but one report is expected: the run ends at the first message it cannot
  // write.
  EXPECT_EQ(again.err, "tavelnor-convert: cannot write " + output.string() +
                           "/cur/1000.A.host:2,RS: a message of that name is there\n");
  EXPECT_EQ(FilesUnder(output), written);
}

TEST_F(MaildirFilter, AsAnMboxFolderInTheOrderOfTheNames) {
  const FilterRun run = Run({});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::vector<FolderMessage> messages = ReadFolder(run.out);
  ASSERT_EQ(messages.size(), 2u) << run.out;
  // A Maildir file has no "From " line, so the filter has to make one up.
  EXPECT_TRUE(messages[0].fromLine.starts_with("From MAILER-DAEMON ")) << messages[0].fromLine;
  EXPECT_NE(messages[0].message.find("\nFrom here, a body line\n"), std::string::npos);
  EXPECT_NE(messages[1].message.find("second"), std::string::npos);
  // This looks at the raw output, where the line is quoted; the check on messages[0] above sees it
  // after the reader has unquoted it.
  EXPECT_NE(run.out.find("\n>From here, a body line\n"), std::string::npos);

  // The same into a file.
  const fs::path file = folders.path() / "out.mbox";
  EXPECT_EQ(Run({"--into", file.string()}).exitStatus, 0);
  // The "From " lines are left out of this comparison; only the messages must agree.
  EXPECT_EQ(MessagesOf(ReadWholeFile(file)), Messages(messages));
  const FilterRun again = Run({"--into", file.string()});
  EXPECT_EQ(again.exitStatus, 1);
  EXPECT_EQ(again.err, "tavelnor-convert: cannot write " + file.string() +
                           ": the file already holds mail; a new or empty file is written\n");
}

TEST_F(MaildirFilter, TheFolderReadIsNeverWritten) {
  const auto before = FilesUnder(input);
  // The folder itself, a folder inside it, and a longer spelling of the same path: comparing the
  // path texts would catch only the first. The report repeats the path as it was given.
  for (const fs::path& into : {input, input / "cur", input / "." / "new" / ".."}) {
    SCOPED_TRACE(into);
    const FilterRun run = Run({"--into", into.string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "tavelnor-convert: cannot write " + into.string() +
                           ": it is the folder being read\n");
  }
  EXPECT_EQ(FilesUnder(input), before);

  const fs::path mbox = folders.path() / "folder.mbox";
  WriteWholeFile(mbox, kThreeMessages);
  const FilterRun run = RunFilterProcess(
      {"--mbox", mbox.string(), "--into", (folders.path() / "." / "folder.mbox").string()}, "");
  EXPECT_EQ(run.exitStatus, 1);
  // Opening the output with truncation before noticing that it is the input would leave this file
  // empty.
  EXPECT_EQ(ReadWholeFile(mbox), kThreeMessages);
}

TEST(FolderFilter, AnMboxIntoAMaildirTakesItsFlagsFromItsStatus) {
  const TemporaryFolder folders;
  const FilterRun run = RunFilterProcess(
      {"--mbox", "--into", folders.PathOf("out") + "/"},
      "From a\nStatus: RO\nSubject: seen\n\nbody\nFrom b\nSubject: unseen\n\nbody\n");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : FilesUnder(folders.PathOf("out"))) names.push_back(name);
  // The five sorted names are cur, its message, new, its message and tmp, so the messages stand at
  // 1 and 3. This is an ASSERT because the lines below index the list.
  ASSERT_EQ(names.size(), 5u);
  EXPECT_TRUE(names[1].starts_with("cur/") && names[1].ends_with(":2,S")) << names[1];
  EXPECT_TRUE(names[3].starts_with("new/") && names[3].find(':') == std::string::npos)
      << names[3];
}

TEST(FolderFilter, NotAMaildirIsReported) {
  const TemporaryFolder folders;
  const FilterRun run = RunFilterProcess({"--maildir", folders.path().string()}, "");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "tavelnor-convert: cannot read " + folders.path().string() +
                         ": not a Maildir: it has no cur and new folders\n");
  // The corpus folder exists and holds other files, so it must be refused as a target instead of
  // being filled with cur, new and tmp.
  const FilterRun into = RunFilterProcess({"--mbox", "--into", kCorpus.string()}, kThreeMessages);
  EXPECT_EQ(into.exitStatus, 1);
  EXPECT_EQ(into.err, "tavelnor-convert: cannot write " + kCorpus.string() +
                          ": the folder is neither a Maildir nor empty\n");
}

}  // namespace
}  // namespace tavelnor
