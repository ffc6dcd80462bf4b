#pragma once
// The Shift-JIS to Shift-KS table "conv.dat": 7397 pairs of source and target, stored as
// 14794 comma-separated fields, source and target alternately. Pairs 0-7335 hold double-byte
// Shift-JIS sources, pairs 7336-7396 the half-width katakana 0xA1-0xDD; a target is a Shift-KS
// string or empty.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/error_kinds.h"
#include "core/messages/filter_messages.h"
#include "core/text/text.h"

namespace tavelnor {

inline constexpr std::size_t ConvDoubleBytePairs = 7336;
inline constexpr std::size_t ConvHalfWidthPairs = 61;
inline constexpr std::size_t ConvPairs = ConvDoubleBytePairs + ConvHalfWidthPairs;
inline constexpr std::size_t ConvFields = 2 * ConvPairs;
// Far more than any real table holds (the shipped one is a few hundred kilobytes).
inline constexpr std::uintmax_t ConvTableLargestFile = 16 * 1024 * 1024;

// What a double-byte character whose target is empty becomes.
inline constexpr std::string_view NotAvailableMark = "<NA>";

// A table file that cannot serve, and why: in the system's words or in one of the filter's
// messages. what() names the file and the reason in English.
class ConvTableRefused : public TavelnorError {
 public:
  ConvTableRefused(int number, const std::string& path, const std::string& systemReason);
  ConvTableRefused(int number, const std::string& path, FilterMessage reason);

  const std::string& path() const { return path_; }
  std::string Reason(MessageLanguage language) const;

 private:
  std::string path_;
  std::string systemReason_;
  std::optional<FilterMessage> reason_;
};

class ConvTable {
 public:
  // Reads the table file at `path` and closes it again on every path. ErrFileNotFound when it
  // cannot be found or opened, is not a regular file (a device or a pipe would never end, or
  // never begin) or is larger than ConvTableLargestFile; ErrInputPastEndOfFile when it ends
  // before all its fields. The error's description names the file and the reason.
  static ConvTable Load(const std::string& path);

  // Every character the conversion looks up has an entry: a double-byte character by its lead
  // byte and second byte, a one-byte character after them by its byte.
  static constexpr std::size_t EntryOf(unsigned char lead, unsigned char second) {
    return (lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u) * 256u + second;
  }
  static constexpr std::size_t EntryOf(unsigned char byte) { return OneByteEntries + byte; }

  enum class TargetKind : std::uint8_t {
    None,  // no pair has the character
    Character,  // one double-byte character, the common target
    Empty,      // next after Character, as TakePair counts
    Other,  // any other target
  };

  // An entry holds what the conversion writes for its character when that is fixed: a target
  // of one double-byte character, the character itself when no pair has it, or
  // NotAvailableMark for a double-byte character whose target is empty (then `size` is that
  // mark's and `piece` unused). `size` is 0 where the character takes the general way: another
  // target, whose number among otherTargets_ `piece` holds; an empty target of a half-width
  // katakana, which leaves the last character of the output as it was; the half-width
  // voicing marks 0xDE and 0xDF, which no pair has, as they merge with that last character;
  // and a double-byte character that no pair has and that no Korean code holds (as
  // ShiftKsPairFits tells), which the conversion notes.
  struct Entry {
    char piece[2];
    std::uint8_t size;
    TargetKind kind;
  };

  // All entries, in the order of their numbers.
  const Entry* entries() const { return entries_.get(); }

  // The target of the character of `entry`: of the first of pairs 0-7335 whose source is that
  // double-byte character, or of the first of pairs 7336-7396 whose source is that half-width
  // katakana (0xA1-0xDD); nothing when no pair has the character. A pair that Windows writes
  // for a character CP932 holds twice (the IBM extension rows 0xFA-0xFC, the NEC row 13
  // symbols of JIS X 0208, core/unicode/cp932_twins.h) has the target of its twin, when a pair has
  // the twin.
  std::optional<TextView> TargetAt(std::size_t entry) const {
    const Entry& found = entries_[entry];
    switch (found.kind) {
      case TargetKind::Character:
        return TextView(found.piece, sizeof found.piece);
      case TargetKind::Empty:
        return TextView();
      case TargetKind::None:
        return std::nullopt;
      case TargetKind::Other:
        break;
    }
    std::uint16_t number;
    std::memcpy(&number, found.piece, sizeof number);
    const Target& target = otherTargets_[number];
    return TextView(content_.get() + target.offset, target.size);
  }

  // The same by the double-byte character's code; nothing when `code` is none.
  std::optional<TextView> DoubleByteTarget(unsigned code) const {
    const auto lead = static_cast<unsigned char>(code >> 8);
    if (code > 0xFFFF || !IsLeadByte(lead)) return std::nullopt;
    return TargetAt(EntryOf(lead, static_cast<unsigned char>(code & 0xFF)));
  }

  // The same by the byte of a half-width katakana; nothing for any other byte.
  std::optional<TextView> HalfWidthTarget(unsigned char byte) const {
    if (byte < FirstHalfWidth || byte > LastHalfWidth) return std::nullopt;
    return TargetAt(EntryOf(byte));
  }

 private:
  static constexpr unsigned char FirstHalfWidth = 0xA1;
  static constexpr unsigned char LastHalfWidth = 0xDD;
  // The lead bytes 0x81-0x9F and 0xE0-0xFC, 60 of them, take 256 entries each.
  static constexpr std::size_t OneByteEntries = 60 * 256;
  static constexpr std::size_t Entries = OneByteEntries + 256;

  // Where a target lies in the file's bytes: every field is a piece of them.
  struct Target {
    std::uint32_t offset;
    std::uint32_t size;
  };

  // The file's bytes.
  struct Content {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };
  static Content ReadFile(const std::string& path);
  static std::unique_ptr<Entry[]> NoTargets();

  // `path` names the file in an error.
  ConvTable(Content content, const std::string& path);
  void TakePair(std::size_t pair, TextView source, TextView target);
  void TakeTwins();

  std::unique_ptr<char[]> content_;
  // The first pair wins, so lookups agree with an ordered search.
  std::unique_ptr<Entry[]> entries_;
  std::vector<Target> otherTargets_;
};

// The entry of a character by its first byte: that of a one-byte character, or where the
// entries of the double-byte characters of a lead byte begin, the second byte added; the
// entries of the lead bytes come before every one-byte character's.
inline constexpr auto ConvEntryBase = [] {
  std::array<std::uint16_t, 256> entries{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto first = static_cast<unsigned char>(byte);
    entries[byte] = static_cast<std::uint16_t>(IsLeadByte(first) ? ConvTable::EntryOf(first, 0)
                                                                 : ConvTable::EntryOf(first));
  }
  return entries;
}();

}  // namespace tavelnor
