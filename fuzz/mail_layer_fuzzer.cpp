// The mail layer on any bytes: one message in every output code and body mode, and a folder
// made of it through one thread, several, and the converting processes. None of them crashes
// or hangs; a message that fails gives no text; the Message-ID read is the same whatever the
// output; a body's own decoding gives what GMime's gives wherever the body keeps its
// encoding's rules; and every way through the folder writes the same messages and reports.
#include <gmime/gmime.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/body_decoding.h"
#include "cli/filter_prompts.h"
#include "cli/folder_bytes.h"
#include "cli/folder_processes.h"
#include "cli/gmime_support.h"
#include "cli/mbox_filter.h"
#include "cli/mbox_reader.h"
#include "cli/mbox_writer.h"
#include "cli/mime_message.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

using fuzz::Check;

// The UTF-8 output is carried as KS with the utf8 flag set, so the first two entries share a
// document code. CheckFolder picks from this table by input size, and so follows its length and
// order.
constexpr std::array<FilterCode, 4> kCodes = {
    FilterCode{.code = DocumentCode::Ks, .utf8 = true},
    FilterCode{.code = DocumentCode::Ks},
    FilterCode{.code = DocumentCode::ShiftKs},
    FilterCode{.code = DocumentCode::Iso2022Kr}};
// Combined with the four output codes, these make 24 conversions of each input in CheckMessage;
// the folder runs use only None.
constexpr std::array<SpecialConversion, 6> kModes = {
    SpecialConversion::None,   SpecialConversion::QuotedPrintable, SpecialConversion::SevenBit,
    SpecialConversion::Eudora, SpecialConversion::Nifty,           SpecialConversion::ShiftJis};

// Built at the first call and kept until the process ends, because each MailRoad holds a plain
// pointer to it and the same object serves every input.
FilterPrompts& Prompts() {
  static FilterPrompts prompts(true, FilterPrompts::Quiet);
  return prompts;
}

// The utf8 flag is copied from `to`, so a caller must hand the same `to` to the converter as well,
// or the road and the output code would disagree.
MailRoad RoadOf(SpecialConversion mode, FilterCode to) {
  return MailRoad{.bodyMode = mode,
                  .convDatPath = TAVELNOR_SHIPPED_CONV_DAT,
                  .prompts = &Prompts(),
                  .utf8Output = to.utf8};
}

void CheckMessage(TextView message) {
  // Unset until the first conversion has run, which keeps "nothing read yet" apart from a message
  // whose ID is empty. That first ID is what the other 23 are held against.
  std::optional<std::string> messageId;
  for (const FilterCode to : kCodes) {
    for (const SpecialConversion mode : kModes) {
      const ConvertedMessage converted = ConvertMimeMessage(message, RoadOf(mode, to), to);
      Check(!converted.failure || converted.pieces.empty(), "a message that fails gives no text");
      if (!messageId) messageId = converted.messageId;
      Check(converted.messageId == *messageId, "the Message-ID is the same in every output");
    }
  }
}

// Whether a quoted-printable body uses the one freedom GMime's decoder does not take: a soft
// line break after blanks.
bool HasBlankBeforeSoftBreak(TextView raw) {
  // A blank after any "=" counts, whether or not a line end follows, so some bodies without such a
  // soft break are passed over too.
  return raw.find("= ") != TextView::npos || raw.find("=\t") != TextView::npos;
}

// Walks the MIME tree down to its leaf parts, through multiparts and attached messages, and
// compares the two decodings at each base64 or quoted-printable leaf. Parts in other encodings are
// not compared.
void CheckBodies(GMimeObject* object) {
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    for (int index = 0; index < g_mime_multipart_get_count(multipart); ++index) {
      CheckBodies(g_mime_multipart_get_part(multipart, index));
    }
    return;
  }
  if (GMIME_IS_MESSAGE_PART(object)) {
    GMimeMessage* attached = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
    // An attached message may be absent, or present without a body part; either ends this branch
    // of the walk.
    if (attached != nullptr && g_mime_message_get_mime_part(attached) != nullptr) {
      CheckBodies(g_mime_message_get_mime_part(attached));
    }
    return;
  }
  if (!GMIME_IS_PART(object)) return;
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
  if (content == nullptr) return;
  const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
  if (encoding != GMIME_CONTENT_ENCODING_BASE64 &&
      encoding != GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE) {
    return;
  }
  const DecodedBody ours = DecodePartBody(GMIME_PART(object));
  // The comparison holds only for bodies that keep their encoding's rules, so one marked broken
  // ends here.
  if (ours.broken) return;
  const GObjectPtr<GMimeStream> raw(g_mime_stream_mem_new());
  // Copies the content stream itself, which is still encoded; the writing through the data wrapper
  // further down is what decodes. The content stream is borrowed from the wrapper and gets no
  // GObjectPtr.
  g_mime_stream_write_to_stream(g_mime_data_wrapper_get_stream(content), raw.get());
  const GByteArray* rawBytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(raw.get()));
  if (encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE &&
      HasBlankBeforeSoftBreak(TextView(reinterpret_cast<const char*>(rawBytes->data),
                                       rawBytes->len))) {
    return;
  }
  const GObjectPtr<GMimeStream> decoded(g_mime_stream_mem_new());
  g_mime_data_wrapper_write_to_stream(content, decoded.get());
  const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
  Check(ours.bytes == TextView(reinterpret_cast<const char*>(bytes->data), bytes->len),
        "a body that keeps its encoding's rules decodes as GMime decodes it");
}

void CheckBodiesOf(TextView message) {
  // The parts walked below belong to this message, so it has to stay alive until CheckBodies
  // returns.
  const GObjectPtr<GMimeMessage> parsed = ParseMessageInPlace(message);
  if (parsed && g_mime_message_get_mime_part(parsed.get()) != nullptr) {
    CheckBodies(g_mime_message_get_mime_part(parsed.get()));
  }
}

// A file in memory holding `bytes`, for the folder's readers and writers.
class MemoryFile {
 public:
  explicit MemoryFile(TextView bytes) : fd_(memfd_create("mail-layer-fuzzer", MFD_CLOEXEC)) {
    Check(fd_ >= 0 && write(fd_, bytes.data(), bytes.size()) ==
                          static_cast<ssize_t>(bytes.size()),
          "the folder is written into memory");
    // Writing left the offset at the end; descriptor reads that start from the current offset need
    // it back at zero.
    lseek(fd_, 0, SEEK_SET);
  }
  ~MemoryFile() { close(fd_); }
  // The destructor closes the descriptor, so a copy would close it twice.
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }

  Text Contents() const {
    // Seeking to the end gives the size but also leaves the shared offset there. The pread below
    // names its own offset and is not affected.
    Text contents(static_cast<std::size_t>(lseek(fd_, 0, SEEK_END)), '\0');
    Check(pread(fd_, contents.data(), contents.size(), 0) ==
              static_cast<ssize_t>(contents.size()),
          "the folder written is read back");
    return contents;
  }

 private:
  int fd_;
};

// Serves as both the folder's writer and the receiver of its reports, so one run can be compared
// with another as plain values.
struct GatheredRun final : FolderWriter, MessageReports {
  void Write(const FolderMessage& source, TextView text) override {
    AppendMboxEntry(folder, source, text);
  }
  void Finish() override { finished = true; }
  void Report(std::size_t number, std::string_view messageId, std::string_view rest) override {
    // Keeps the reports in order of arrival, so comparing two runs checks their order as well as
    // their wording.
    reports.push_back(MessageReport(number, messageId, rest));
  }

  Text folder;
  std::vector<std::string> reports;
  MboxConversion counts;
  bool finished = false;
};

GatheredRun ConvertOnThreads(const MemoryFile& file, unsigned jobs, const MailRoad& road,
                             FilterCode to) {
  GatheredRun run;
  try {
    // The range ends at the file's full length, found by reading the contents once.
    FolderBytes bytes(file.fd(), FolderRange{.begin = 0, .end = file.Contents().size()});
    MboxReader reader(bytes);
    run.counts = ConvertFolderMessages(reader, run, road, to, jobs, nullptr, &run);
  } catch (const FolderReadError&) {
    // CheckFolder starts every folder with a "From " line, so a read error here is a failed check
    // and not an input to skip.
    Check(false, "a folder that begins with a \"From \" line is read");
  }
  return run;
}

void CheckFolder(TextView input, bool withProcesses) {
  // The input as a message, and again after a line of its own, and as a folder by itself
  // when it begins as one.
  Text folder = "From fuzz Mon Jan  1 00:00:00 2001\n";
  // The line break before the second "From " puts it at the start of a line whatever byte the
  // input ends with; the check for at least two messages rests on that.
  folder.append(input).append("\nFrom again Mon Jan  1 00:00:00 2001\n").append(input);
  const MemoryFile file(folder);
  // The size chooses the output code: an input of 6 bytes gives index 2, Shift-KS.
  const FilterCode to = kCodes[input.size() % kCodes.size()];
  const MailRoad road = RoadOf(SpecialConversion::None, to);
  const GatheredRun one = ConvertOnThreads(file, 1, road, to);
  Check(one.finished && one.counts.messages >= 2, "every message of the folder is written");
  const GatheredRun several = ConvertOnThreads(file, 3, road, to);
  Check(several.folder == one.folder, "several threads write what one writes");
  Check(several.reports == one.reports, "several threads report what one reports");
  Check(several.counts.messages == one.counts.messages &&
            several.counts.failed == one.counts.failed,
        "several threads count what one counts");
  if (!withProcesses) return;
  const MemoryFile written("");
  MboxWriter writer(written.fd(), "fuzz", Durability::AsWritten);
  const std::optional<MboxConversion> counts =
      ConvertFolderOnProcesses(file.fd(), FolderRange{.begin = 0, .end = folder.size()}, writer,
                               road, to, 2, nullptr);
  // Without counts there is no finished result to compare, so the bytes written are left
  // unchecked.
  if (!counts) return;
  Check(written.Contents() == one.folder, "the processes write what one thread writes");
  Check(counts->messages == one.counts.messages && counts->failed == one.counts.failed,
        "the processes count what one thread counts");
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  const TextView input = fuzz::AsText(data, size);
  // GMime has to be initialised before the first message is parsed.
  StartGMime();
  CheckMessage(input);
  CheckBodiesOf(input);
  // The processes run only when the first byte is a multiple of 8, as 16 is and 17 is not, so 32
  // of its 256 values reach them. An empty input has no first byte and goes without.
  CheckFolder(input, size > 0 && data[0] % 8 == 0);
  return 0;
}
