#pragma once
// The last resort for an error a command did not foresee.
#include <string_view>

#include "document/editor_state.h"

namespace tavelnor {

// Reports `errorNumber` and `place` (a short single-byte name of the command), offers to save a
// non-empty text through the save dialog, and ends the program without running any close
// handler: it leaves by the ProgramEnded of Process::EndProgram, never by returning.
[[noreturn]] void UnexpectedError(Editor& editor, std::string_view place, int errorNumber);

}  // namespace tavelnor
