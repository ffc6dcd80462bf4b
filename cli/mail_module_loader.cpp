#include "cli/mail_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string_view>

#include "build_info.h"
#include "cli/filter_exit.h"
#include "cli/filter_language.h"
#include "cli/mail_module.h"
#include "cli/program_folder.h"
#include "cli/standard_error.h"

namespace tavelnor {
namespace {

int CannotLoad(std::string_view module, std::string_view reason) {
  ReportOnStandardError(FilterText(FilterMessage::CannotLoadMailModule, {module, reason}));
  return ExitNotConverted;
}

// The reason dlerror() gives, without the module's path that it often starts with.
std::string_view LoadError(std::string_view module) {
  const char* error = dlerror();
  std::string_view reason = error != nullptr ? error : "";
  if (reason.starts_with(module) && reason.substr(module.size()).starts_with(": ")) {
    reason.remove_prefix(module.size() + 2);
  }
  return reason;
}

MailRequest RequestOf(const FilterOptions& options, TextView message) {
  return MailRequest{
      .inputKind = options.inputKind,
      .inputPath = options.inputPath ? options.inputPath->c_str() : nullptr,
      .message = message.data(),
      .messageSize = message.size(),
      .to = options.to,
      .bodyMode = options.conversionMode,
      .assumeHangulOnly = options.assumeHangulOnly,
      .convDatPath = options.convDatPath ? options.convDatPath->c_str() : "",
      .jobs = options.jobs.value_or(0),
      .intoPath = options.intoPath ? options.intoPath->c_str() : nullptr,
      .rewrite = options.rewrite,
      .partNumber = options.part ? options.part->number : 0,
      .partCount = options.part ? options.part->count : 0};
}

}  // namespace

std::string MailModulePath(const std::string& programFolder) {
  const std::filesystem::path module = std::filesystem::path(programFolder) /
                                       build_info::MailModuleFromProgram /
                                       build_info::MailModuleFileName;
  return module.lexically_normal().string();
}

int RunMailModule(const FilterOptions& options, TextView message) {
  // Only a full path is loaded, so that neither the working folder nor the library search
  // path can put another module in its place.
  const std::string programFolder = ProgramFolder();
  if (programFolder.empty()) {
    return CannotLoad(build_info::MailModuleFileName,
                      FilterText(FilterMessage::ProgramFolderUnknown));
  }
  const std::string module = MailModulePath(programFolder);
  // The module binds its own symbols at once (it is linked so), so that one a library lacks
  // fails here with its name instead of in the middle of a conversion; the libraries it brings
  // bind theirs when first called, as the program's own do. It stays loaded to the end.
  void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return CannotLoad(module, LoadError(module));
  const auto* entry = static_cast<const MailModule*>(dlsym(handle, MailModuleSymbol));
  if (entry == nullptr) return CannotLoad(module, LoadError(module));
  if (entry->interfaceVersion != MailInterfaceVersion ||
      entry->requestSize != sizeof(MailRequest)) {
    return CannotLoad(module, FilterText(FilterMessage::MailModuleOfOtherBuild));
  }
  const MailRequest request = RequestOf(options, message);
  return entry->convert(&request);
}

}  // namespace tavelnor
