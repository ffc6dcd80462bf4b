#pragma once
// The transfer encodings of a MIME body undone: base64 and quoted-printable as mail carries
// them, leniently. Whatever can be read is decoded and nothing is dropped silently: a body
// that breaks its encoding's rules is decoded as far as it goes and said to be broken.
#include "core/text/text.h"

namespace tavelnor {

struct DecodedBody {
  Text bytes;
  bool broken = false;  // the encoding's rules were broken: the bytes may not be the sender's
};

// Base64 (RFC 2045): white space (space, TAB, CR, LF) is skipped. Broken: any other byte
// outside the alphabet (skipped), an "=" that pads no group, data after the padding (decoded
// as a new group), and an end inside a group (two or three characters give their bytes, one
// gives none).
DecodedBody DecodeBase64Body(TextView encoded);

// Quoted-printable (RFC 2045): "=XX" in either case is the byte XX; "=" followed by spaces or
// TABs and then a line break (CR LF or LF) or the end is a soft line break, dropped; every
// other byte stands for itself. Broken: an "=" that is neither, kept as it is.
DecodedBody DecodeQuotedPrintableBody(TextView encoded);

}  // namespace tavelnor
