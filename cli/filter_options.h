#pragma once
// The command line of tavelnor-convert.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/korean/document_code.h"

namespace tavelnor {

// A code the filter reads or writes: a document code, or UTF-8, which the filter writes from KS
// Code and reads into KS Code by the rule of Unicode text.
struct FilterCode {
  DocumentCode code = DocumentCode::ShiftKs;
  bool utf8 = false;  // then code is DocumentCode::Ks
  bool operator==(const FilterCode&) const = default;
};

// What the input is: a text, one mail message, or a folder of them (an mbox file, or a
// Maildir).
enum class InputKind { Text, MimeMessage, Mbox, Maildir };

// --part K/N: of a folder file cut into N equal byte ranges, the messages that begin in the
// K-th (from 1).
struct FolderPartChoice {
  unsigned number = 1;
  unsigned count = 1;
  bool operator==(const FolderPartChoice&) const = default;
};

struct FilterOptions {
  FilterCode to;
  SpecialConversion conversionMode = SpecialConversion::None;
  bool assumeHangulOnly = true;  // the default button of the 7bit question
  std::optional<std::string> convDatPath;  // none: conv.dat in the program's data folder
  std::optional<FilterCode> from;
  bool detectOnly = false;
  InputKind inputKind = InputKind::Text;
  std::optional<unsigned> jobs;  // a folder: threads that convert; none: one per processor
  // A folder's messages go into this Maildir (an existing folder, or a path that ends in
  // "/") or mbox file (any other path); none: an mbox folder on standard output.
  std::optional<std::string> intoPath;
  bool rewrite = false;  // --mime, --mbox: whole MIME messages with their structure kept
  std::optional<FolderPartChoice> part;  // none: the whole folder
  bool help = false;
  bool version = false;
  std::optional<std::string> inputPath;  // none: standard input; a Maildir's folder
};

// A command line the filter cannot run; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A document code's name in --to and --from, and the name --detect prints for text in it.
std::string_view FilterCodeName(DocumentCode code);
// UTF-8's name there.
inline constexpr std::string_view FilterUtf8Name = "utf-8";

// The arguments after the program name. Throws UsageError.
FilterOptions ParseFilterOptions(const std::vector<std::string_view>& arguments);

}  // namespace tavelnor
