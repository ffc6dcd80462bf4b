/*
 * Converts text between document codes with KS Code as the hub, so each other code needs only a
 * converter to KS and one from it.
 */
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
    case DocumentCode::ShiftKs: return ConvertShiftKsToKs(text);
    case DocumentCode::Iso2022Kr: return ConvertIsoToKs(text);
    case DocumentCode::Ks: return Text(text);
  }
  // Reached only when `code` holds none of the values above, since each case returns.
  Raise(ErrInternal);
}

Text ConvertFromKs(TextView ks, DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return ConvertKsToShiftKs(ks);
    case DocumentCode::Iso2022Kr: return ConvertKsToIso(ks);
    case DocumentCode::Ks: return Text(ks);
  }
  Raise(ErrInternal);
}

}  // namespace

Text ConvertBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode) {
  if (oldCode == newCode) return Text(text);
  // `newCode` is not KS here, equal codes having returned above, so one converter is enough.
  if (oldCode == DocumentCode::Ks) return ConvertFromKs(text, newCode);
  Text ks = ConvertToKs(text, oldCode);
  // From Shift-KS to ISO-2022-KR, `ks` is the middle form and ConvertKsToIso makes the result; for
  // a KS target it is already the result.
  return newCode == DocumentCode::Ks ? ks : ConvertFromKs(ks, newCode);
}

}  // namespace tavelnor
