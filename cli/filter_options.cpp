#include "cli/filter_options.h"

#include <utility>

#include "core/messages.h"

namespace tavelnor {
namespace {

constexpr std::pair<std::string_view, FilterOutput> kOutputs[] = {
    {"shift-ks", {.code = CodeShiftKs, .utf8 = false}},
    {"ks", {.code = CodeKs, .utf8 = false}},
    {"iso-2022-kr", {.code = CodeIso2022Kr, .utf8 = false}},
    {"utf-8", {.code = CodeKs, .utf8 = true}},
};

constexpr std::pair<std::string_view, std::string_view> kModes[] = {
    {"qp", ModeQuotedPrintable}, {"7bit", ModeSevenBit},   {"eudora", ModeEudora},
    {"nifty", ModeNifty},        {"shift-jis", ModeShiftJis},
};

constexpr std::pair<std::string_view, DocumentCode> kCodes[] = {
    {"shift-ks", CodeShiftKs},
    {"ks", CodeKs},
    {"iso-2022-kr", CodeIso2022Kr},
};

template <typename Value, std::size_t Count>
Value Lookup(const std::pair<std::string_view, Value> (&names)[Count], std::string_view option,
             std::string_view name) {
  for (const auto& [candidate, value] : names) {
    if (candidate == name) return value;
  }
  throw UsageError(std::string(messages::FilterBadValue) + std::string(option) + ": " +
                   std::string(name));
}

// Walks the arguments; an option's value may follow it or be joined to it by "=".
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string_view>& arguments)
      : arguments_(arguments) {}

  bool Next() {
    if (index_ == arguments_.size()) return false;
    const std::string_view argument = arguments_[index_++];
    const std::size_t equals = argument.find('=');
    isOption_ = argument.size() > 1 && argument.starts_with("-");
    if (isOption_ && argument.starts_with("--") && equals != std::string_view::npos) {
      name_ = argument.substr(0, equals);
      joinedValue_ = argument.substr(equals + 1);
    } else {
      name_ = argument;
      joinedValue_.reset();
    }
    return true;
  }

  std::string_view Name() const { return name_; }
  bool IsOption() const { return isOption_; }

  std::string_view Value() {
    if (joinedValue_) return *std::exchange(joinedValue_, std::nullopt);
    if (index_ == arguments_.size()) {
      throw UsageError(std::string(messages::FilterMissingValue) + std::string(name_));
    }
    return arguments_[index_++];
  }

  // A flag takes no value: "--detect=yes" is a mistake, not a flag.
  void NoValue() const {
    if (joinedValue_) {
      throw UsageError(std::string(messages::FilterUnexpectedValue) + std::string(name_));
    }
  }

 private:
  const std::vector<std::string_view>& arguments_;
  std::size_t index_ = 0;
  bool isOption_ = false;
  std::string_view name_;
  std::optional<std::string_view> joinedValue_;
};

}  // namespace

FilterOptions ParseFilterOptions(const std::vector<std::string_view>& arguments) {
  FilterOptions options;
  std::vector<std::string_view> files;
  ArgumentReader reader(arguments);
  while (reader.Next()) {
    const std::string_view name = reader.Name();
    if (!reader.IsOption()) {
      files.push_back(name);
    } else if (name == "--to") {
      options.to = Lookup(kOutputs, name, reader.Value());
    } else if (name == "--mode") {
      options.conversionMode = Lookup(kModes, name, reader.Value());
    } else if (name == "--from") {
      options.from = Lookup(kCodes, name, reader.Value());
    } else if (name == "--conv-dat") {
      options.convDatPath = std::string(reader.Value());
    } else if (name == "--hangul-only" || name == "--no-hangul-only") {
      reader.NoValue();
      options.assumeHangulOnly = name == "--hangul-only";
    } else if (name == "--detect") {
      reader.NoValue();
      options.detectOnly = true;
    } else if (name == "--help") {
      reader.NoValue();
      options.help = true;
    } else if (name == "--version") {
      reader.NoValue();
      options.version = true;
    } else {
      throw UsageError(std::string(messages::FilterUnknownOption) + std::string(name));
    }
  }

  if (files.size() > 1) throw UsageError(std::string(messages::FilterOneInputOnly));
  if (files.size() == 1 && files.front() != "-") options.inputPath = std::string(files.front());
  if (options.from && options.conversionMode != ModeNone) {
    throw UsageError(std::string(messages::FilterFromWithMode));
  }
  if (options.from && options.detectOnly) {
    throw UsageError(std::string(messages::FilterFromWithDetect));
  }
  return options;
}

}  // namespace tavelnor
