#pragma once
// The body of a MIME part with its transfer encoding undone. GMime finds the part and its
// encoding; base64 and quoted-printable are decoded by the filter's own decoders, which are
// several times faster than GMime's and say when a body breaks its encoding.
#include <gmime/gmime.h>

#include "core/gateway/transfer_decoding.h"

namespace tavelnor {

// The part's body decoded: base64 and quoted-printable here, uuencoding by GMime, any other
// encoding (7bit, 8bit, binary, none) as it came. Empty for a part without content.
DecodedBody DecodePartBody(GMimePart* part);

}  // namespace tavelnor
