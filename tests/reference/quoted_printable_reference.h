#pragma once
// Quoted Printable as its rules read: a plain search for the check, a plain walk for decoding.
#include "core/text/text.h"

namespace tavelnor::reference {

bool IsQuotedPrintable(TextView text);

Text DecodeQuotedPrintable(TextView text);

}  // namespace tavelnor::reference
