#pragma once
// The folder where the editor keeps what belongs to the user but is no setting: recovery copies
// of changed documents, and the new text of a file written in place while it is written.
#include <string>

namespace tavelnor {

// $XDG_STATE_HOME/tavelnor/, by default ~/.local/state/tavelnor/, with its separator at the end;
// empty when no home folder is known.
std::string UserStateFolder();

}  // namespace tavelnor
