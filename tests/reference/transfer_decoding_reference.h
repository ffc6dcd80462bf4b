#pragma once
// Base64 and quoted-printable bodies as their rules read, a character at a time.
#include "core/gateway/transfer_decoding.h"

namespace tavelnor::reference {

DecodedBody DecodeBase64Body(TextView encoded);

DecodedBody DecodeQuotedPrintableBody(TextView encoded);

}  // namespace tavelnor::reference
