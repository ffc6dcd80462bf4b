/*
 * Converts whole texts between document codes with KS Code as the middle step, leaving out the
 * step whose end already is KS Code. One overload returns the result, the other hands it to a
 * sink, and the check looks for errors alone.
 */
#include "core/korean/code_change.h"

#include <utility>

#include "core/messages/error_kinds.h"
#include "core/korean/iso_to_ks.h"
#include "core/korean/ks_to_iso.h"
#include "core/korean/ks_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"

namespace tavelnor {
namespace {

Text ConvertToKs(Text text, DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return ConvertShiftKsToKs(std::move(text));
    case DocumentCode::Iso2022Kr: return ConvertIsoToKs(std::move(text));
    case DocumentCode::Ks: return text;
  }
  // Reached only by a value outside the enumeration, since each case returns.
  Raise(ErrInternal);
}

Text ConvertFromKs(Text ks, DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return ConvertKsToShiftKs(std::move(ks));
    case DocumentCode::Iso2022Kr: return ConvertKsToIso(ks);
    case DocumentCode::Ks: return ks;
  }
  Raise(ErrInternal);
}

// Gives the KS Code `ks` to `write` in `code`.
void WriteFromKs(TextView ks, DocumentCode code, const TextSink& write) {
  switch (code) {
    case DocumentCode::ShiftKs: return ConvertKsToShiftKs(ks, write);
    case DocumentCode::Iso2022Kr: return ConvertKsToIso(ks, write);
    case DocumentCode::Ks: return write(ks);
  }
  Raise(ErrInternal);
}

}  // namespace

Text ConvertBetweenCodes(Text text, DocumentCode oldCode, DocumentCode newCode) {
  // Equal codes give the text back unexamined, so bytes malformed in that code raise nothing here.
  if (oldCode == newCode) return text;
  if (oldCode == DocumentCode::Ks) return ConvertFromKs(std::move(text), newCode);
  Text ks = ConvertToKs(std::move(text), oldCode);
  if (newCode == DocumentCode::Ks) return ks;
  return ConvertFromKs(std::move(ks), newCode);
}

void ConvertBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode,
                         const TextSink& write) {
  if (oldCode == newCode) return write(text);
  if (oldCode == DocumentCode::Ks) return WriteFromKs(text, newCode, write);
  // The last line could serve this pair too, but would hold the whole KS text before writing.
  if (oldCode == DocumentCode::ShiftKs && newCode == DocumentCode::Ks) {
    return ConvertShiftKsToKs(text, write);
  }
  // ConvertToKs takes a Text of its own, so the view is copied; an ISO-2022-KR text going to KS
  // Code then arrives in one write.
  WriteFromKs(ConvertToKs(Text(text), oldCode), newCode, write);
}

void CheckConversionBetweenCodes(TextView text, DocumentCode oldCode, DocumentCode newCode) {
  if (oldCode == DocumentCode::Ks && newCode == DocumentCode::ShiftKs) {
    return CheckKsToShiftKs(text);
  }
  if (oldCode == DocumentCode::ShiftKs && newCode == DocumentCode::Ks) {
    return CheckShiftKsToKs(text);
  }
  // The sink drops every piece, so only a raised error remains.
  ConvertBetweenCodes(text, oldCode, newCode, [](TextView) {});
}

}  // namespace tavelnor
