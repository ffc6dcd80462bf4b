#pragma once
// The end of a session that the user does not end through the window: the session manager's
// request to save before a logout, and a terminating signal (SIGTERM, SIGHUP).
#include <string>

#include "document/editor_state.h"

namespace tavelnor {

// The session manager asks before a logout: the close question, as for a close through the
// window's frame. True when the user cancelled (the logout is then cancelled too); otherwise
// the program closes as through its frame (the settings are written and it ends).
bool AnswerLogoutRequest(Editor& editor);

// After a terminating signal, with nobody to ask: a changed document is kept, byte for byte and
// readable by the user alone, beside itself as "<name>.save" (an untitled one as
// "tavelnor.save" in the settings folder), or the first of "<name>.save.1", "<name>.save.2", ...
// not yet taken; where that folder takes no file, under the same name in the user's state
// folder. Then the program closes as at the window's close, writing the settings, with exit
// status 1 when the text could be kept nowhere. An unchanged document just closes.
[[noreturn]] void EndForTerminationSignal(Editor& editor);

}  // namespace tavelnor
