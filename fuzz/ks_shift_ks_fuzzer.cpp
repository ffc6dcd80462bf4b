// KS Code <-> Shift-KS. On any bytes, each direction raises ErrInvalidArgument or returns what
// the pair arithmetic, worked out character by character, gives, in the text's own bytes and in
// pieces from a view (streamed_pieces.h); its check fails exactly where it fails. On well-formed KS text (ASCII and KS pairs), Shift-KS
// to KS undoes KS to Shift-KS.
#include <optional>

#include "core/korean/ks_to_shift_ks.h"
#include "core/korean/shift_ks_to_ks.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/streamed_pieces.h"
#include "tests/reference/ks_shift_ks_reference.h"

namespace tavelnor {
namespace {

// Well-formed KS text from any bytes: a byte below 0x80 stays, a higher one and the byte after
// it become a KS pair.
Text WellFormedKs(TextView bytes) {
  Text out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned byte = ByteAt(bytes, i);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
    } else if (i + 1 < bytes.size()) {
      out.push_back(static_cast<char>(0xA1 + byte % 94));
      out.push_back(static_cast<char>(0xA1 + ByteAt(bytes, ++i) % 94));
    }
  }
  return out;
}

// Whether `check` completes; false when it raises ErrInvalidArgument.
template <typename Check>
bool Passes(Check check) {
  return fuzz::ResultUnlessError(ErrInvalidArgument, [&] {
           check();
           return true;
         }).has_value();
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);

  const auto expectedShiftKs =
      ResultUnlessError(ErrInvalidArgument, [&] { return reference::ConvertKsToShiftKs(input); });
  Check(CheckPieces(KsToShiftKs, input) == expectedShiftKs,
        "KS to Shift-KS follows the pair arithmetic");
  Check(Passes([&] { CheckKsToShiftKs(input); }) == expectedShiftKs.has_value(),
        "the KS to Shift-KS check fails where the conversion fails");

  const auto expectedKs =
      ResultUnlessError(ErrInvalidArgument, [&] { return reference::ConvertShiftKsToKs(input); });
  Check(CheckPieces(ShiftKsToKs, input) == expectedKs,
        "Shift-KS to KS follows the pair arithmetic");
  Check(Passes([&] { CheckShiftKsToKs(input); }) == expectedKs.has_value(),
        "the Shift-KS to KS check fails where the conversion fails");

  const Text wellFormed = WellFormedKs(input);
  Check(ConvertShiftKsToKs(ConvertKsToShiftKs(wellFormed)) == wellFormed,
        "well-formed KS text survives KS to Shift-KS to KS");
  return 0;
}
