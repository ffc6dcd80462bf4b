#include "core/code_change.h"

#include <utility>

#include "core/error_kinds.h"
#include "core/iso_to_ks.h"
#include "core/ks_to_iso.h"
#include "core/ks_to_shift_ks.h"
#include "core/shift_ks_to_ks.h"

namespace tavelnor {
namespace {

Text ConvertToKs(Text text, DocumentCode code) {
  switch (code) {
    case CodeShiftKs: return ConvertShiftKsToKs(text);
    case CodeKs: return text;
    case CodeIso2022Kr: return ConvertIsoToKs(text);
  }
  Raise(ErrInternal);
}

Text ConvertFromKs(Text ks, DocumentCode code) {
  switch (code) {
    case CodeShiftKs: return ConvertKsToShiftKs(ks);
    case CodeKs: return ks;
    case CodeIso2022Kr: return ConvertKsToIso(ks);
  }
  Raise(ErrInternal);
}

}  // namespace

Text ConvertBetweenCodes(Text text, DocumentCode oldCode, DocumentCode newCode) {
  if (oldCode == newCode) return text;
  return ConvertFromKs(ConvertToKs(std::move(text), oldCode), newCode);
}

}  // namespace tavelnor
