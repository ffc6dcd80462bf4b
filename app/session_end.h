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

// After a terminating signal, with nobody to ask: a changed document is kept, byte for byte,
// beside itself as "<name>.save" (an untitled one as "tavelnor.save" in the settings folder),
// or the first of "<name>.save.1", "<name>.save.2", ... not yet taken; then the program closes
// as at the window's close, writing the settings. An unchanged document just closes.
[[noreturn]] void EndForTerminationSignal(Editor& editor);

}  // namespace tavelnor
