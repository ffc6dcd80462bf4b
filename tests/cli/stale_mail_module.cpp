// A mail module built from other sources than the program's: its interface version is not the
// program's. Were it run, it would report success and write nothing.
#include "cli/mail_module.h"

namespace {

int Convert(const tavelnor::MailRequest*) noexcept { return 0; }

}  // namespace

extern "C" [[gnu::visibility("default")]] const tavelnor::MailModule tavelnor_mail_module = {
    .interfaceVersion = tavelnor::MailInterfaceVersion + 1,
    .requestSize = sizeof(tavelnor::MailRequest),
    .convert = &Convert};
