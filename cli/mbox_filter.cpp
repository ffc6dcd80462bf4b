#include "cli/mbox_filter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/filter_language.h"
#include "cli/filter_reports.h"
#include "cli/mime_message.h"
#include "cli/standard_error.h"

namespace tavelnor {
namespace {

// Messages are converted in batches of about this many bytes (a larger message is a batch of
// its own), so that a thread is woken once for many small messages. At most a few batches per
// thread, and a bounded number of bytes of folder, are in flight before reading waits for the
// oldest batch to be written.
constexpr std::size_t kBatchBytes = std::size_t{256} << 10;
constexpr std::size_t kBatchesPerJob = 4;
constexpr std::size_t kBytesInFlight = std::size_t{64} << 20;

struct Job {
  std::size_t firstNumber = 0;  // of its first message, from 1, in the folder's order
  std::vector<FolderMessage> sources;
  std::vector<ConvertedMessage> converted;
  std::size_t bytes = 0;        // of its messages
  bool done = false;
};

struct Conversion {
  const MailRoad& road;
  FilterCode to;

  void operator()(Job& job) const {
    job.converted.reserve(job.sources.size());
    // A message that can be read again in the file gives back the pages of its contents as
    // they are converted.
    MailRoad releasing = road;
    releasing.releasesContents = true;
    for (const FolderMessage& source : job.sources) {
      ConvertedMessage converted =
          ConvertMailMessage(source.message, source.inFile ? releasing : road, to);
      // A folder's entry is quoted and written as one text.
      if (!converted.failure) {
        Text whole = JoinedText(std::move(converted.pieces));
        converted.pieces.clear();
        converted.pieces.push_back(std::move(whole));
      }
      job.converted.push_back(std::move(converted));
    }
  }
};

// Threads that convert the jobs handed to them, in any order; with none, Add converts at once.
class Converters {
 public:
  // As many threads as can be started, up to `threads`: a system that gives fewer (a limit
  // on processes) leaves the work to those it gave, or to the calling thread.
  Converters(Conversion conversion, unsigned threads, const ThreadStarter& startThread)
      : conversion_(conversion) {
    if (threads < 2) return;
    threads_.reserve(threads);
    for (unsigned index = 0; index < threads; ++index) {
      try {
        threads_.push_back(startThread([this] { Work(); }));
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~Converters() {
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    workAdded_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;

  void Add(Job& job) {
    if (threads_.empty()) {
      conversion_(job);
      job.done = true;
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      waiting_.push_back(&job);
    }
    workAdded_.notify_one();
  }

  void WaitFor(const Job& job) {
    std::unique_lock lock(mutex_);
    jobDone_.wait(lock, [&job] { return job.done; });
  }

 private:
  void Work() {
    for (;;) {
      Job* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        workAdded_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
        if (closing_) return;
        job = waiting_.front();
        waiting_.pop_front();
      }
      conversion_(*job);
      {
        const std::lock_guard lock(mutex_);
        job->done = true;
      }
      jobDone_.notify_all();
    }
  }

  Conversion conversion_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable workAdded_;
  std::condition_variable jobDone_;
  std::deque<Job*> waiting_;
  bool closing_ = false;
};

// One line of its own: the reason's line breaks become spaces.
std::string OneLine(std::string_view text) {
  std::string line;
  for (std::size_t at = text.find(CrLf); at != std::string_view::npos; at = text.find(CrLf)) {
    line.append(text.substr(0, at)).append(" ");
    text.remove_prefix(at + CrLf.size());
  }
  return line.append(text);
}

// The reports on standard error, the progress line taken away before each.
class StandardErrorReports final : public MessageReports {
 public:
  explicit StandardErrorReports(MboxProgress* progress) : progress_(progress) {}

  void Report(std::size_t number, std::string_view messageId, std::string_view rest) override {
    if (progress_ != nullptr) progress_->Clear();
    ReportOnStandardError(MessageReport(number, messageId, rest));
  }

 private:
  MboxProgress* progress_;
};

// Gives the writer the messages in their order as they are done, and says what went wrong
// with each.
class FolderOutput {
 public:
  FolderOutput(FolderReader& reader, FolderWriter& writer, MboxProgress* progress,
               MessageReports& reports)
      : reader_(reader), writer_(writer), progress_(progress), reports_(reports) {}

  void Write(const Job& job, MboxConversion& counts) {
    for (std::size_t index = 0; index < job.sources.size(); ++index) {
      Write(job.firstNumber + index, job.sources[index], job.converted[index], counts);
    }
  }

 private:
  void Write(std::size_t number, const FolderMessage& source, const ConvertedMessage& converted,
             MboxConversion& counts) {
    if (converted.failure) {
      ++counts.failed;
      // The message's name goes before the report in either language.
      reports_.Report(number, converted.messageId,
                      FilterText(FilterMessage::WrittenAsItCame, {"", OneLine(*converted.failure)}));
      writer_.Write(source, reader_.MessageAsItCame(source));
    } else {
      for (const std::string& note : converted.notes) {
        reports_.Report(number, converted.messageId, ": " + note);
      }
      for (const std::string& fault : converted.faults) {
        reports_.Report(number, converted.messageId, ": " + fault);
      }
      if (!converted.faults.empty()) ++counts.damaged;
      for (const std::string& notice :
           ConversionNotices(converted.unfitCharacters, converted.utf8.unmappedCount,
                             converted.utf8.firstUnmappedOffset,
                             FilterMessage::UnmappedInMessage)) {
        reports_.Report(number, converted.messageId, ": " + notice);
      }
      writer_.Write(source, converted.pieces.front());
    }
    ++counts.messages;
    bytesDone_ += source.fromLine.size() + source.message.size();
    if (progress_ != nullptr) progress_->Update(counts.messages, bytesDone_);
  }


  FolderReader& reader_;
  FolderWriter& writer_;
  MboxProgress* progress_;
  MessageReports& reports_;
  std::size_t bytesDone_ = 0;
};

}  // namespace

std::string MessageReport(std::size_t number, std::string_view messageId, std::string_view rest) {
  return MessageName(number, messageId).append(rest);
}

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

MboxConversion ConvertFolderMessages(FolderReader& reader, FolderWriter& writer,
                                     const MailRoad& road, FilterCode to, unsigned jobs,
                                     MboxProgress* progress, MessageReports* reports,
                                     const ThreadStarter& startThread) {
  MboxConversion counts;
  StandardErrorReports standardError(progress);
  FolderOutput output(reader, writer, progress, reports != nullptr ? *reports : standardError);
  // Declared before the converters, so that their threads end before the jobs they hold go.
  std::deque<std::unique_ptr<Job>> inFlight;
  Converters converters(Conversion{.road = road, .to = to}, jobs, startThread);
  std::size_t bytesInFlight = 0;

  const auto writeOldest = [&] {
    Job& oldest = *inFlight.front();
    converters.WaitFor(oldest);
    output.Write(oldest, counts);
    bytesInFlight -= oldest.bytes;
    inFlight.pop_front();
  };

  const std::size_t batchLimit = kBatchesPerJob * std::max(jobs, 1u);
  std::unique_ptr<Job> batch;
  const auto hand = [&] {
    bytesInFlight += batch->bytes;
    converters.Add(*batch);
    inFlight.push_back(std::move(batch));
  };
  std::size_t number = 0;
  while (std::optional<FolderMessage> source = reader.Next()) {
    const std::size_t size = source->message.size();
    if (batch && batch->bytes + size > kBatchBytes) hand();
    if (!batch) {
      while (!inFlight.empty() &&
             (inFlight.size() >= batchLimit || bytesInFlight + size > kBytesInFlight)) {
        writeOldest();
      }
      batch = std::make_unique<Job>();
      batch->firstNumber = number + 1;
    }
    ++number;
    batch->bytes += size;
    batch->sources.push_back(std::move(*source));
  }
  if (batch) hand();
  while (!inFlight.empty()) writeOldest();
  writer.Finish();
  if (progress != nullptr) progress->Clear();
  return counts;
}

}  // namespace tavelnor
