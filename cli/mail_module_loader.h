#pragma once
// The program's side of the mail module: found beside the program, loaded for a mail road only.
#include <string>

#include "cli/filter_options.h"
#include "core/text/text.h"

namespace tavelnor {

// The mail module of the program in `programFolder` (which ends in "/"): in the same place
// relative to the program in a build as in an installed tree.
std::string MailModulePath(const std::string& programFolder);

// Runs the mail road of `options` in the mail module and gives the filter's exit status:
// --mime on `message`, the whole input; --mbox on the folder, which the module reads as it
// goes. A module that is missing, cannot be loaded or was built from other sources is named on
// standard error with the reason, and nothing is written: exit status 1.
int RunMailModule(const FilterOptions& options, TextView message);

}  // namespace tavelnor
