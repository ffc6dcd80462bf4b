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

// Messages in flight per converting thread, and bytes of folder in flight, before reading
// waits for the oldest message to be written; a larger message is still taken alone.
constexpr std::size_t kMessagesPerJob = 4;
constexpr std::size_t kBytesInFlight = std::size_t{64} << 20;

struct Job {
  std::size_t number = 0;  // from 1, in the folder's order
  FolderMessage source;
  ConvertedMessage converted;
  bool done = false;
};

struct Conversion {
  const MailRoad& road;
  FilterCode to;

  void operator()(Job& job) const {
    job.converted = ConvertMailMessage(job.source.message, road, to);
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

std::string JobName(const Job& job) {
  return MessageName(job.number, job.converted.messageId);
}

// Gives the writer the jobs in their order as they are done, and says what went wrong with
// each.
class FolderOutput {
 public:
  FolderOutput(FolderWriter& writer, MboxProgress* progress)
      : writer_(writer), progress_(progress) {}

  void Write(const Job& job, MboxConversion& counts) {
    const ConvertedMessage& converted = job.converted;
    if (converted.failure) {
      ++counts.failed;
      Report(FilterText(FilterMessage::WrittenAsItCame,
                        {JobName(job), OneLine(*converted.failure)}));
      writer_.Write(job.source, job.source.message);
    } else {
      for (const std::string& note : converted.notes) Report(JobName(job) + ": " + note);
      for (const std::string& fault : converted.faults) Report(JobName(job) + ": " + fault);
      if (!converted.faults.empty()) ++counts.damaged;
      for (const std::string& notice :
           ConversionNotices(converted.unfitCharacters, converted.utf8.unmappedCount,
                             converted.utf8.firstUnmappedOffset,
                             FilterMessage::UnmappedInMessage)) {
        Report(JobName(job) + ": " + notice);
      }
      writer_.Write(job.source, converted.text);
    }
    ++counts.messages;
    bytesDone_ += job.source.fromLine.size() + job.source.message.size();
    if (progress_ != nullptr) progress_->Update(counts.messages, bytesDone_);
  }

 private:
  void Report(const std::string& report) {
    if (progress_ != nullptr) progress_->Clear();
    ReportOnStandardError(report);
  }

  FolderWriter& writer_;
  MboxProgress* progress_;
  std::size_t bytesDone_ = 0;
};

}  // namespace

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

MboxConversion ConvertFolderMessages(FolderReader& reader, FolderWriter& writer,
                                     const MailRoad& road, FilterCode to, unsigned jobs,
                                     MboxProgress* progress, const ThreadStarter& startThread) {
  MboxConversion counts;
  FolderOutput output(writer, progress);
  // Declared before the converters, so that their threads end before the jobs they hold go.
  std::deque<std::unique_ptr<Job>> inFlight;
  Converters converters(Conversion{.road = road, .to = to}, jobs, startThread);
  std::size_t bytesInFlight = 0;

  const auto sizeOf = [](const Job& job) { return job.source.message.size(); };
  const auto writeOldest = [&] {
    Job& oldest = *inFlight.front();
    converters.WaitFor(oldest);
    output.Write(oldest, counts);
    bytesInFlight -= sizeOf(oldest);
    inFlight.pop_front();
  };

  const std::size_t messageLimit = kMessagesPerJob * std::max(jobs, 1u);
  std::size_t number = 0;
  while (std::optional<FolderMessage> source = reader.Next()) {
    while (!inFlight.empty() && (inFlight.size() >= messageLimit ||
                                 bytesInFlight + source->message.size() > kBytesInFlight)) {
      writeOldest();
    }
    auto job = std::make_unique<Job>();
    job->number = ++number;
    job->source = std::move(*source);
    bytesInFlight += sizeOf(*job);
    converters.Add(*job);
    inFlight.push_back(std::move(job));
  }
  while (!inFlight.empty()) writeOldest();
  writer.Finish();
  if (progress != nullptr) progress->Clear();
  return counts;
}

}  // namespace tavelnor
