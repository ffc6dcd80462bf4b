#pragma once
// The boundary between tavelnor-convert and its mail module, the shared object that holds every
// part of the filter that uses GMime. The program loads the module only for the mail roads,
// so a plain conversion starts without GMime and the libraries it brings.
//
// Each side has a C++ runtime of its own (the program's is linked into it for a fast start, and
// the module's into the module the same way), so only plain data crosses: the request below
// and an exit status. No object of the standard library, no memory that the other side frees,
// and no exception passes.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "cli/filter_options.h"
#include "core/korean/document_code.h"

namespace tavelnor {

// What a mail road needs of the command line and the input; the strings and bytes belong to
// the program and outlive the call.
struct MailRequest {
  InputKind inputKind;          // InputKind::MimeMessage, Mbox or Maildir
  const char* inputPath;        // null: standard input; a Maildir's folder
  // --mime: the whole message, as the program read it into memory of its own, which the module
  // may give back to the system a page at a time once it has read the pages for the last time
  // (the program reads them no more: they read as zeros then).
  const char* message;
  std::size_t messageSize;
  FilterCode to;
  SpecialConversion bodyMode;
  bool assumeHangulOnly;
  const char* convDatPath;      // the table of the Shift-JIS conversion
  unsigned jobs;                // a folder: threads that convert; 0: one per processor
  const char* intoPath;         // a folder: the Maildir or mbox file written; null: standard output
  bool rewrite;                 // --rewrite
  unsigned partNumber;          // --mbox --part K/N: K, from 1; 0: the whole folder
  unsigned partCount;           // N
};
static_assert(std::is_standard_layout_v<MailRequest> && std::is_trivially_copyable_v<MailRequest>);

// What the module exports, under the one name MailModuleSymbol.
struct MailModule {
  std::uint32_t interfaceVersion;  // MailInterfaceVersion of the sources it was built from
  std::uint32_t requestSize;       // sizeof(MailRequest) there
  // Converts as the request asks: the output to standard output, the reports to standard
  // error. The filter's exit status.
  int (*convert)(const MailRequest* request) noexcept;
};
static_assert(std::is_standard_layout_v<MailModule>);

// Raised with every change to MailRequest, MailModule or what convert does with them, so that
// the program refuses a module built from other sources instead of misreading it.
inline constexpr std::uint32_t MailInterfaceVersion = 4;

inline constexpr char MailModuleSymbol[] = "tavelnor_mail_module";

}  // namespace tavelnor

// Defined by the module under the name MailModuleSymbol; the program finds it with dlsym.
extern "C" const tavelnor::MailModule tavelnor_mail_module;
