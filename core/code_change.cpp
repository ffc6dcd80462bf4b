#include "core/code_change.h"

#include "core/error_kinds.h"
#include "core/iso_to_ks.h"
#include "core/ks_to_iso.h"
#include "core/ks_to_shift_ks.h"
#include "core/shift_ks_to_ks.h"

namespace tavelnor {
namespace {

Text ConvertToKs(TextView text, DocumentCode code) {
  switch (code) {
    case CodeShiftKs: return ConvertShiftKsToKs(text);
    case CodeIso2022Kr: return ConvertIsoToKs(text);
    default: Raise(ErrInternal);
  }
}

Text ConvertFromKs(TextView ks, DocumentCode code) {
  switch (code) {
    case CodeShiftKs: return ConvertKsToShiftKs(ks);
    case CodeIso2022Kr: return ConvertKsToIso(ks);
    default: Raise(ErrInternal);
  }
}

}  // namespace

Text ConvertBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode) {
  if (oldCode == newCode) return Text(text);
  if (oldCode == CodeKs) return ConvertFromKs(text, newCode);
  Text ks = ConvertToKs(text, oldCode);
  return newCode == CodeKs ? ks : ConvertFromKs(ks, newCode);
}

}  // namespace tavelnor
