// KS Code <-> Shift-KS. On any bytes, each direction raises ErrInvalidArgument or returns what
// the pair arithmetic, worked out character by character, gives. On well-formed KS text (ASCII
// and KS pairs), Shift-KS to KS undoes KS to Shift-KS.
#include <optional>

#include "core/ks_to_shift_ks.h"
#include "core/shift_ks_to_ks.h"
#include "fuzz/fuzz_check.h"

namespace tavelnor {
namespace {

bool IsValidPairCode(long code) {
  const long first = code / 256;
  const long second = code % 256;
  const bool leadFirst = (first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xFC);
  const bool trailSecond = (second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC);
  return code >= 0x100 && code <= 0xFFFF && leadFirst && trailSecond;
}

std::optional<Text> ReferenceKsToShiftKs(TextView text) {
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    const long k1 = ByteAt(text, i);
    if (k1 < 0xA1 || k1 > 0xFE || i + 1 == text.size()) {
      out.push_back(text[i++]);
      continue;
    }
    const long k2 = ByteAt(text, i + 1);
    long s2 = k1 % 2 == 1 ? k2 - 0x61 : k2 - 0x02;
    if (k1 % 2 == 1 && s2 >= 0x7F) ++s2;
    long s1 = (k1 + 1) / 2 + 0x30;
    if (s1 >= 0xA0) s1 += 0x40;
    const long code = s1 * 256 + s2;
    if (!IsValidPairCode(code)) return std::nullopt;
    out.push_back(static_cast<char>(code / 256));
    out.push_back(static_cast<char>(code % 256));
    i += 2;
  }
  return out;
}

std::optional<Text> ReferenceShiftKsToKs(TextView text) {
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned lead = ByteAt(text, i);
    if (lead < 0x80) {
      out.push_back(text[i++]);
      continue;
    }
    if (i + 1 == text.size()) break;
    const unsigned second = ByteAt(text, i + 1);
    unsigned k1 = ((lead >= 0xE0 ? lead - 0x40 : lead) - 0x30) * 2;
    unsigned k2;
    if (second >= 0x9F) {
      k2 = second + 2;
    } else {
      --k1;
      k2 = second + (second >= 0x80 ? 0x60 : 0x61);
    }
    if (k1 > 0xFF || k2 > 0xFF) return std::nullopt;
    out.push_back(static_cast<char>(k1));
    out.push_back(static_cast<char>(k2));
    i += 2;
  }
  return out;
}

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

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  const TextView input = AsText(data, size);

  const auto shiftKs =
      ResultUnlessError(ErrInvalidArgument, [&] { return ConvertKsToShiftKs(input); });
  Check(shiftKs == ReferenceKsToShiftKs(input), "KS to Shift-KS follows the pair arithmetic");

  const auto ks = ResultUnlessError(ErrInvalidArgument, [&] { return ConvertShiftKsToKs(input); });
  Check(ks == ReferenceShiftKsToKs(input), "Shift-KS to KS follows the pair arithmetic");

  const Text wellFormed = WellFormedKs(input);
  Check(ConvertShiftKsToKs(ConvertKsToShiftKs(wellFormed)) == wellFormed,
        "well-formed KS text survives KS to Shift-KS to KS");
  return 0;
}
