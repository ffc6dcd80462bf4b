#pragma once
// The Shift-JIS to Shift-KS table "conv.dat": 7397 pairs of source and target, stored as
// 14794 comma-separated fields, source and target alternately. Pairs 0-7335 hold double-byte
// Shift-JIS sources, pairs 7336-7396 the half-width katakana 0xA1-0xDD; a target is a Shift-KS
// string or empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error_kinds.h"
#include "core/text.h"

namespace tavelnor {

inline constexpr std::size_t ConvDoubleBytePairs = 7336;
inline constexpr std::size_t ConvHalfWidthPairs = 61;
inline constexpr std::size_t ConvPairs = ConvDoubleBytePairs + ConvHalfWidthPairs;
inline constexpr std::size_t ConvFields = 2 * ConvPairs;
// Far more than any real table holds (the shipped one is a few hundred kilobytes).
inline constexpr std::uintmax_t ConvTableLargestFile = 16 * 1024 * 1024;

// A table file that cannot serve; what() names the file and the reason.
class ConvTableRefused : public TavelnorError {
 public:
  ConvTableRefused(int number, const std::string& description)
      : TavelnorError(number, description) {}
};

class ConvTable {
 public:
  // Reads the table file at `path` and closes it again on every path. ErrFileNotFound when it
  // cannot be found or opened, is not a regular file (a device or a pipe would never end, or
  // never begin) or is larger than ConvTableLargestFile; ErrInputPastEndOfFile when it ends
  // before all its fields. The error's description names the file and the reason.
  static ConvTable Load(const std::string& path);

  // The target of the first of pairs 0-7335 whose source is the double-byte character `code`,
  // or nullptr when none is.
  const Text* DoubleByteTarget(unsigned code) const {
    const std::uint16_t pair = code < doubleBytePairs_.size() ? doubleBytePairs_[code] : NoPair;
    return pair == NoPair ? nullptr : &fields_[2 * pair + 1];
  }

  // The target of the first of pairs 7336-7396 whose source is the one byte `byte`, or nullptr
  // when none is.
  const Text* HalfWidthTarget(unsigned char byte) const {
    const std::uint16_t pair = halfWidthPairs_[byte];
    return pair == NoPair ? nullptr : &fields_[2 * pair + 1];
  }

 private:
  explicit ConvTable(std::vector<Text> fields);

  static constexpr std::uint16_t NoPair = 0xFFFF;

  std::vector<Text> fields_;
  // Pair numbers by source: the first pair wins, so lookups agree with an ordered search.
  std::vector<std::uint16_t> doubleBytePairs_;
  std::array<std::uint16_t, 256> halfWidthPairs_;
};

}  // namespace tavelnor
