/*
 * Turns the command line into FilterOptions in two steps. ParseFilterOptions first walks the
 * arguments with ArgumentReader and records each option, then checks which of them may stand
 * together; as those checks come last, they do not depend on the order of the arguments. Values go
 * through helpers that throw UsageError for a name or number they do not accept, so options are
 * returned only when every check has passed.
 */
#include "cli/filter_options.h"

#include <charconv>
#include <utility>

#include "cli/filter_language.h"

namespace tavelnor {
namespace {

constexpr std::pair<std::string_view, SpecialConversion> kModes[] = {
    {"qp", SpecialConversion::QuotedPrintable}, {"7bit", SpecialConversion::SevenBit},
    {"eudora", SpecialConversion::Eudora},      {"nifty", SpecialConversion::Nifty},
    {"shift-jis", SpecialConversion::ShiftJis},
};

UsageError BadValue(std::string_view option, std::string_view name) {
  return UsageError(FilterText(FilterMessage::BadValue, {option, name}));
}

// More threads than this would only hold more messages in flight.
constexpr unsigned kMostJobs = 1024;

unsigned JobsOf(std::string_view option, std::string_view value) {
  unsigned jobs = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
  // from_chars stops at the first byte that is not a digit, so its end must also be the end of the
  // value: "8x" reads as 8 and is still refused, as are "", "-1", "0" and "1025".
  if (error != std::errc() || end != value.data() + value.size() || jobs == 0 ||
      jobs > kMostJobs) {
    throw BadValue(option, value);
  }
  return jobs;
}

// More parts than this would be smaller than a message.
constexpr unsigned kMostParts = 1u << 20;

// "K/N", 1 <= K <= N.
FolderPartChoice PartOf(std::string_view option, std::string_view value) {
  const std::size_t slash = value.find('/');
  const auto number = [&](std::string_view digits, unsigned& result) {
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
  };
  FolderPartChoice part;
  // "3/8" gives number 3 and count 8, while "3", "3/", "0/8" and "9/8" are refused. The order
  // matters: both numbers are parsed before they are compared.
  if (slash == std::string_view::npos || !number(value.substr(0, slash), part.number) ||
      !number(value.substr(slash + 1), part.count) || part.number == 0 ||
      part.number > part.count || part.count > kMostParts) {
    throw BadValue(option, value);
  }
  return part;
}

// The names each code is known by besides its own, in lower case: the usual spellings of
// KS Code, which the filter reads as CP949 for UTF-8 output.
constexpr std::pair<std::string_view, FilterCode> kOtherCodeNames[] = {
    {"utf8", {.code = DocumentCode::Ks, .utf8 = true}},
    {"euc-kr", {.code = DocumentCode::Ks, .utf8 = false}},
    {"ks_c_5601-1987", {.code = DocumentCode::Ks, .utf8 = false}},
    {"cp949", {.code = DocumentCode::Ks, .utf8 = false}},
};

std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

FilterCode FilterCodeNamed(std::string_view option, std::string_view name) {
  // "Shift-KS" is lowered to "shift-ks" and then matches FilterCodeName. The other spellings are
  // tried last, and the error quotes the name as it was typed.
  const std::string lower = LowerCase(name);
  if (lower == FilterUtf8Name) return {.code = DocumentCode::Ks, .utf8 = true};
  for (const DocumentCode code : AllDocumentCodes) {
    if (FilterCodeName(code) == lower) return {.code = code, .utf8 = false};
  }
  for (const auto& [other, code] : kOtherCodeNames) {
    if (other == lower) return code;
  }
  throw BadValue(option, name);
}

// Unlike the names of codes, a mode must match in case: "qp" is known and "QP" is refused.
SpecialConversion ModeNamed(std::string_view option, std::string_view name) {
  for (const auto& [candidate, mode] : kModes) {
    if (candidate == name) return mode;
  }
  throw BadValue(option, name);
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
    // A lone "-" is not an option, so it comes through as a file name.
    isOption_ = argument.size() > 1 && argument.starts_with("-");
    // Only a long option is split, at its first "=": "--to=ks" gives the name "--to" and the value
    // "ks", while a file called "a=b" stays whole.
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
    // A joined value is handed out once and cleared. Without one the next argument is taken as it
    // stands, even if it begins with "-".
    if (joinedValue_) return *std::exchange(joinedValue_, std::nullopt);
    if (index_ == arguments_.size()) {
      throw UsageError(FilterText(FilterMessage::MissingValue, {name_}));
    }
    return arguments_[index_++];
  }

  // A flag takes no value: "--detect=yes" is a mistake, not a flag.
  void NoValue() const {
    if (joinedValue_) {
      throw UsageError(FilterText(FilterMessage::UnexpectedValue, {name_}));
    }
  }

 private:
  // Held by reference, so the vector must outlive the reader; the names and values given out are
  // views into the caller's characters.
  const std::vector<std::string_view>& arguments_;
  std::size_t index_ = 0;
  bool isOption_ = false;
  std::string_view name_;
  std::optional<std::string_view> joinedValue_;
};

}  // namespace

// FilterCodeNamed compares these with a name already lowered, so a name with a capital letter here
// would never match.
std::string_view FilterCodeName(DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return "shift-ks";
    case DocumentCode::Ks: return "ks";
    case DocumentCode::Iso2022Kr: return "iso-2022-kr";
  }
  return {};
}

FilterOptions ParseFilterOptions(const std::vector<std::string_view>& arguments) {
  FilterOptions options;
  std::vector<std::string_view> files;
  // Kept apart from the files until the walk is over, so that --maildir given with a file is
  // noticed whichever came first.
  std::optional<std::string> maildir;
  ArgumentReader reader(arguments);
  while (reader.Next()) {
    const std::string_view name = reader.Name();
    if (!reader.IsOption()) {
      files.push_back(name);
    } else if (name == "--to") {
      options.to = FilterCodeNamed(name, reader.Value());
    } else if (name == "--mode") {
      options.conversionMode = ModeNamed(name, reader.Value());
    } else if (name == "--from") {
      options.from = FilterCodeNamed(name, reader.Value());
    } else if (name == "--conv-dat") {
      options.convDatPath = std::string(reader.Value());
    } else if (name == "--hangul-only" || name == "--no-hangul-only") {
      reader.NoValue();
      // Of the two opposite flags the last one given wins; with neither, the option keeps its
      // initial value.
      options.assumeHangulOnly = name == "--hangul-only";
    } else if (name == "--detect") {
      reader.NoValue();
      options.detectOnly = true;
    } else if (name == "--mime") {
      reader.NoValue();
      // --mbox outranks --mime in either order: --mime changes nothing but plain text, and --mbox
      // overwrites what stands.
      if (options.inputKind == InputKind::Text) options.inputKind = InputKind::MimeMessage;
    } else if (name == "--mbox") {
      reader.NoValue();
      options.inputKind = InputKind::Mbox;
    } else if (name == "--maildir") {
      maildir = std::string(reader.Value());
    } else if (name == "--into") {
      options.intoPath = std::string(reader.Value());
    } else if (name == "--rewrite") {
      reader.NoValue();
      options.rewrite = true;
    } else if (name == "--part") {
      options.part = PartOf(name, reader.Value());
    } else if (name == "--jobs") {
      options.jobs = JobsOf(name, reader.Value());
    } else if (name == "--help") {
      reader.NoValue();
      // Only noted here: the walk goes on, so an unknown option after --help is still refused.
      options.help = true;
    } else if (name == "--version") {
      reader.NoValue();
      options.version = true;
    } else {
      throw UsageError(FilterText(FilterMessage::UnknownOption, {name}));
    }
  }

  if (files.size() > 1) throw UsageError(FilterText(FilterMessage::OneInputOnly));
  // With "-" inputPath stays empty, which stands for standard input.
  if (files.size() == 1 && files.front() != "-") options.inputPath = std::string(files.front());
  if (maildir) {
    // A "-" was collected as a file too, so naming standard input beside --maildir is also
    // refused.
    if (!files.empty()) throw UsageError(FilterText(FilterMessage::MaildirWithFile));
    // Set after the walk, so --maildir prevails over --mbox and --mime wherever they stood.
    options.inputKind = InputKind::Maildir;
    options.inputPath = std::move(maildir);
  }
  // Must follow the --maildir step above, which may have just changed inputKind.
  const bool folder =
      options.inputKind == InputKind::Mbox || options.inputKind == InputKind::Maildir;
  if (options.from && options.conversionMode != SpecialConversion::None) {
    throw UsageError(FilterText(FilterMessage::FromWithMode));
  }
  if (options.from && options.detectOnly) {
    throw UsageError(FilterText(FilterMessage::FromWithDetect));
  }
  if (options.inputKind != InputKind::Text && options.from) {
    throw UsageError(FilterText(FilterMessage::FromWithMime));
  }
  if (options.inputKind != InputKind::Text && options.detectOnly) {
    throw UsageError(FilterText(FilterMessage::DetectWithMime));
  }
  if (options.jobs && !folder) throw UsageError(FilterText(FilterMessage::JobsWithoutMbox));
  if (options.part && options.inputKind != InputKind::Mbox) {
    throw UsageError(FilterText(FilterMessage::PartWithoutMbox));
  }
  if (options.intoPath && !folder) {
    throw UsageError(FilterText(FilterMessage::IntoWithoutFolder));
  }
  if (options.rewrite && options.inputKind == InputKind::Text) {
    throw UsageError(FilterText(FilterMessage::RewriteWithoutMail));
  }
  // Only shift-ks is refused as the output of a rewrite; ks, iso-2022-kr and UTF-8 pass.
  if (options.rewrite && !options.to.utf8 && options.to.code == DocumentCode::ShiftKs) {
    throw UsageError(FilterText(FilterMessage::RewriteCharsets));
  }
  return options;
}

}  // namespace tavelnor
