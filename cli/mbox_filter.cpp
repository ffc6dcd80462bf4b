#include "cli/mbox_filter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/byte_io.h"
#include "cli/filter_reports.h"
#include "cli/mbox_reader.h"
#include "cli/mime_message.h"
#include "cli/standard_error.h"
#include "core/messages.h"

namespace tavelnor {
namespace {

// Messages in flight per converting thread, and bytes of folder in flight, before reading
// waits for the oldest message to be written; a larger message is still taken alone.
constexpr std::size_t kMessagesPerJob = 4;
constexpr std::size_t kBytesInFlight = std::size_t{64} << 20;

struct Job {
  std::size_t number = 0;  // from 1, in the folder's order
  Text entry;              // as it came, "From " line and empty line included
  ConvertedMessage converted;
  bool done = false;
};

struct Conversion {
  const MailRoad& road;
  FilterCode to;

  void operator()(Job& job) const {
    job.converted = ConvertMailMessage(SplitMboxMessage(job.entry).message, road, to);
  }
};

// Threads that convert the jobs handed to them, in any order; with none, Add converts at once.
class Converters {
 public:
  Converters(Conversion conversion, unsigned threads) : conversion_(conversion) {
    if (threads < 2) return;
    for (unsigned index = 0; index < threads; ++index) threads_.emplace_back([this] { Work(); });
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
std::string OneLine(std::string text) {
  for (std::size_t at = text.find(CrLf); at != std::string::npos; at = text.find(CrLf, at)) {
    text.replace(at, CrLf.size(), " ");
  }
  return text;
}

std::string JobName(const Job& job) {
  return MessageName(job.number, job.converted.messageId);
}

// Output is gathered into writes of about this size.
constexpr std::size_t kWriteSize = std::size_t{1} << 20;

// Writes the jobs in their order as they are done, and says what went wrong with each.
class MboxWriter {
 public:
  MboxWriter(int output, MboxProgress* progress) : output_(output), progress_(progress) {}

  void Write(const Job& job, MboxConversion& counts) {
    const ConvertedMessage& converted = job.converted;
    if (converted.failure) {
      ++counts.failed;
      Report(JobName(job) + std::string(messages::FilterWrittenAsItCame) +
             OneLine(*converted.failure));
      pending_.append(job.entry);
    } else {
      for (const std::string& note : converted.notes) Report(JobName(job) + ": " + note);
      for (const std::string& fault : converted.faults) Report(JobName(job) + ": " + fault);
      if (!converted.faults.empty()) ++counts.damaged;
      for (const std::string& notice :
           ConversionNotices(converted.unfitCharacters, converted.utf8.unmappedCount,
                             converted.utf8.firstUnmappedOffset,
                             messages::FilterUnmappedInMessageEnd)) {
        Report(JobName(job) + ": " + notice);
      }
      const MboxMessage pieces = SplitMboxMessage(job.entry);
      pending_.append(pieces.fromLine).append(converted.text).append(pieces.separator);
    }
    if (pending_.size() >= kWriteSize) Flush();
    ++counts.messages;
    bytesDone_ += job.entry.size();
    if (progress_ != nullptr) progress_->Update(counts.messages, bytesDone_);
  }

  void Flush() {
    WriteWhole(output_, pending_);
    pending_.clear();
  }

 private:
  void Report(const std::string& report) {
    if (progress_ != nullptr) progress_->Clear();
    ReportOnStandardError(report);
  }

  int output_;
  MboxProgress* progress_;
  Text pending_;
  std::size_t bytesDone_ = 0;
};

}  // namespace

MboxConversion ConvertMbox(int input, int output, const MailRoad& road, FilterCode to,
                           unsigned jobs, MboxProgress* progress) {
  MboxConversion counts;
  MboxReader reader(input);
  MboxWriter writer(output, progress);
  // Declared before the converters, so that their threads end before the jobs they hold go.
  std::deque<std::unique_ptr<Job>> inFlight;
  Converters converters(Conversion{.road = road, .to = to}, jobs);
  std::size_t bytesInFlight = 0;

  const auto writeOldest = [&] {
    Job& oldest = *inFlight.front();
    converters.WaitFor(oldest);
    writer.Write(oldest, counts);
    bytesInFlight -= oldest.entry.size();
    inFlight.pop_front();
  };

  const std::size_t messageLimit = kMessagesPerJob * std::max(jobs, 1u);
  std::size_t number = 0;
  while (std::optional<Text> entry = reader.Next()) {
    while (!inFlight.empty() && (inFlight.size() >= messageLimit ||
                                 bytesInFlight + entry->size() > kBytesInFlight)) {
      writeOldest();
    }
    auto job = std::make_unique<Job>();
    job->number = ++number;
    job->entry = std::move(*entry);
    bytesInFlight += job->entry.size();
    converters.Add(*job);
    inFlight.push_back(std::move(job));
  }
  while (!inFlight.empty()) writeOldest();
  writer.Flush();
  if (progress != nullptr) progress->Clear();
  return counts;
}

}  // namespace tavelnor
