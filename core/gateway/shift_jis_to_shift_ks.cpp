#include "core/gateway/shift_jis_to_shift_ks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "core/text/byte_word.h"
#include "core/gateway/conv_table.h"
#include "core/text/growing_text.h"
#include "core/text/ks_pair.h"
#include "core/text/lead_bytes.h"
#include "core/text/pair_starts.h"
#include "core/gateway/voicing_marks.h"

namespace tavelnor {
namespace {

using namespace voicing_marks;

// The output, and where its last character begins in the character view of the whole output,
// kept up to date as pieces are appended so that merging never rescans the output.
class MergingOutput {
 public:
  explicit MergingOutput(std::size_t expectedSize) : text_(expectedSize) {}

  // Any piece. The common one, one double-byte character, after a whole last character needs
  // no look at its bytes.
  void Append(TextView piece) {
    if (!dangling_ && piece.size() == 2 && IsLeadByte(ByteAt(piece, 0))) {
      char* const out = text_.Room(2);
      out[0] = piece[0];
      out[1] = piece[1];
      last_ = text_.size();
      text_.Grow(2);
    } else {
      AppendAny(piece);
    }
  }

  // "<NA>", four one-byte characters.
  void AppendNotAvailableMark() {
    notAvailable_ = true;
    if (dangling_) {
      AppendAny(NotAvailableMark);
      return;
    }
    NotAvailableMark.copy(text_.Room(NotAvailableMark.size()), NotAvailableMark.size());
    text_.Grow(NotAvailableMark.size());
    last_ = text_.size() - 1;
  }

  // Room for `count` bytes after a whole last character, for a writer that keeps track of the
  // last character itself; nullptr while the last character may still take a byte.
  char* CommonRoom(std::size_t count) { return dangling_ ? nullptr : text_.Room(count); }

  // The writer of the room is done: the output ends at `end`, and its last character begins at
  // `last`, or where it began before when `last` is nullptr; it wrote NotAvailableMark when
  // `notAvailable`.
  void CommonWritten(const char* end, const char* last, bool notAvailable) {
    const char* const room = text_.data() + text_.size();
    if (last != nullptr) last_ = text_.size() + static_cast<std::size_t>(last - room);
    text_.Grow(static_cast<std::size_t>(end - room));
    notAvailable_ |= notAvailable;
  }

  void AppendCode(unsigned code) {
    const char character[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    Append(TextView(character, 2));
  }

  // The code of the last character when it is a double-byte character, else 0: an empty output
  // or a one-byte last character never matches a kana.
  unsigned LastDoubleByteCode() const {
    const TextView text = text_.view();
    return last_ + 2 == text.size() ? ByteAt(text, last_) * 256u + ByteAt(text, last_ + 1) : 0;
  }

  // The last character is a double-byte one, and so is its replacement.
  void ReplaceLastCharacter(unsigned code) {
    text_.data()[last_] = static_cast<char>(code >> 8);
    text_.data()[last_ + 1] = static_cast<char>(code & 0xFF);
  }

  TextView text() const { return text_.view(); }
  Text Take() { return text_.Take(); }

  // The output holds "<NA>": one was appended, or the text or another target brought one.
  bool HoldsNotAvailableMark() const {
    return notAvailable_ || text_.view().find(NotAvailableMark) != TextView::npos;
  }

 private:
  void AppendAny(TextView piece) {
    piece.copy(text_.Room(piece.size()), piece.size());
    const std::size_t start = text_.size();
    text_.Grow(piece.size());
    // A lead byte at the end is a one-byte character until a byte after it joins it.
    std::size_t index = 0;
    if (dangling_ && !piece.empty()) {
      dangling_ = false;
      index = 1;
    }
    while (index < piece.size()) {
      last_ = start + index;
      if (!IsLeadByte(ByteAt(piece, index))) {
        ++index;
      } else if (index + 1 < piece.size()) {
        index += 2;
      } else {
        dangling_ = true;
        ++index;
      }
    }
  }

  GrowingText text_;
  std::size_t last_ = 0;
  bool dangling_ = false;
  bool notAvailable_ = false;
};

// A voicing mark that is the first input character, or that finds no kana to merge with, is
// the standalone mark. This includes an output that is still empty after earlier characters
// all disappeared: the mark is kept rather than lost.
void AppendMark(unsigned char mark, MergingOutput& out, bool firstCharacter) {
  const unsigned merged = MergedKana(firstCharacter ? 0 : out.LastDoubleByteCode(), mark);
  if (merged != 0) {
    out.ReplaceLastCharacter(merged);
  } else {
    out.AppendCode(StandaloneMarkOf(mark));
  }
}

// Appends the piece of the character at `index` that is not a byte below 0x80, and gives the
// index of the next character. Where a left-over pair is the first, its index becomes
// `firstLeftOver`.
std::size_t ConvertCharacter(TextView text, std::size_t index, const ConvTable& table,
                             MergingOutput& out, std::optional<std::size_t>& firstLeftOver) {
  const unsigned char byte = ByteAt(text, index);
  const bool doubleByte = IsLeadByte(byte) && index + 1 < text.size();
  if (!doubleByte && IsVoicingMark(byte)) {
    AppendMark(byte, out, index == 0);
    return index + 1;
  }
  // A character no pair has stays; a double-byte one whose target is empty becomes "<NA>", and
  // a half-width one disappears.
  const std::size_t width = doubleByte ? 2 : 1;
  const std::optional<TextView> target = table.TargetAt(
      doubleByte ? ConvTable::EntryOf(byte, ByteAt(text, index + 1)) : ConvTable::EntryOf(byte));
  if (!target) {
    if (doubleByte && !firstLeftOver &&
        !ShiftKsPairFits(byte, ByteAt(text, index + 1))) [[unlikely]] {
      firstLeftOver = index;
    }
    out.Append(text.substr(index, width));
  } else if (target->empty() && doubleByte) {
    out.AppendNotAvailableMark();
  } else {
    out.Append(*target);
  }
  return index + width;
}

// The lead bytes, the bytes of 0x80 or more and the half-width voicing marks of a block of
// ByteBitsSize bytes.
struct BlockBytes {
  ByteBits leads;
  ByteBits high;
  ByteBits marks;
};

BlockBytes BitsOfBlock(const char* block) {
  const TextView bytes(block, ByteBitsSize);
  return {MarkedBits(bytes, LeadBytesOf),
          MarkedBits(bytes, [](ByteWord word) { return word & HighBits; }),
          MarkedBits(bytes, [](ByteWord word) {
            return BytesInRange(word, HalfWidthVoicingMark, HalfWidthSemiVoicingMark);
          })};
}

// The four bytes of "<NA>", stored as one.
constexpr auto NotAvailableWord = std::bit_cast<std::uint32_t>(std::array<char, 4>{
    NotAvailableMark[0], NotAvailableMark[1], NotAvailableMark[2], NotAvailableMark[3]});
static_assert(NotAvailableMark.size() == sizeof NotAvailableWord);

// What the first byte of a character tells, as every lead byte here starts a pair: where its
// entries begin (ConvEntryBase), the bits of the second byte that pick one (all of a lead
// byte's, none of any other byte's), and its width. In one table, which the loop holds in one
// register.
struct FirstByte {
  std::uint16_t entries;
  std::uint8_t secondMask;
  std::uint8_t width;
};
constexpr auto FirstByteOf = [] {
  std::array<FirstByte, 256> bytes{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const bool lead = IsLeadByte(static_cast<unsigned char>(byte));
    bytes[byte] = {ConvEntryBase[byte], static_cast<std::uint8_t>(lead ? 0xFF : 0),
                   static_cast<std::uint8_t>(lead ? 2 : 1)};
  }
  return bytes;
}();

// Where "<NA>" is stored after the piece of an entry of each kind that the common way stores,
// from the piece: over it for Empty, else past what the entry writes, where what follows
// overwrites it. Loaded rather than computed, as the loop is held up by its arithmetic.
constexpr std::size_t NotAvailableScratch = 16;
constexpr auto NotAvailableOffset = [] {
  std::array<unsigned char, 4> offsets{};
  offsets.fill(NotAvailableScratch);
  offsets[static_cast<std::size_t>(ConvTable::TargetKind::Empty)] = 0;
  return offsets;
}();

// The entry that a double-byte character of code `code` would have when no pair has it: what a
// voicing mark leaves as the last character.
constexpr ConvTable::Entry DoubleByteEntry(unsigned code) {
  return {{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)}, 2,
          ConvTable::TargetKind::None};
}

// The characters of the common kinds, nearly every character of real text, are converted a
// stretch of the text at a time, in blocks of ByteBitsSize bytes whose characters are found all
// at once. Every character of 0x80 or more takes the same steps, with no branch on its kind,
// which mixed text makes unforeseeable: the bytes below 0x80 before it are copied, a fixed
// number at a time (more only when there are more), and the piece of its entry, or "<NA>", is
// stored in its place as four bytes whatever its size, as what follows overwrites the rest.
// Only an entry with no piece takes a branch: a voicing mark merges with the kana before it or
// stands alone; any other character (another target, the empty target of a half-width
// katakana, a voicing mark with no character before it in the stretch) stops the stretch, as
// do the last bytes of the text: gives where, for the general way to take it.
std::size_t ConvertCommonCharacters(TextView text, std::size_t index, const ConvTable& table,
                                    MergingOutput& out) {
  constexpr std::size_t Stretch = 4096;
  constexpr std::size_t GapCopy = 16;
  // From a block's start, the block, the byte after it (the second byte of a pair its last byte
  // may start) and a copy of the bytes from there are read.
  constexpr std::size_t Reach = ByteBitsSize + 1 + GapCopy;
  if (index + Reach > text.size()) return index;
  const std::size_t blocks = std::min(Stretch, text.size() - Reach - index) / ByteBitsSize + 1;
  // No character becomes more than twice its bytes here, and a copy, or "<NA>" stored past a
  // piece, reaches past the output.
  static_assert(NotAvailableScratch + sizeof NotAvailableWord <= Reach);
  char* const room = out.CommonRoom(2 * blocks * ByteBitsSize + Reach);
  if (room == nullptr) return index;
  const char* const first = text.data() + index;
  // Held apart from the table, which the stores could otherwise change for all the compiler
  // knows.
  const ConvTable::Entry* const entries = table.entries();
  // The bytes from `copied` on are not in the output yet, which ends at `written`. The character
  // of 0x80 or more that ends there had the entry `previous` (none before the first): or, after
  // a voicing mark, the entry of the character it left last.
  const char* copied = first;
  char* written = room;
  std::uint32_t previous = 0;
  // The bytes below 0x80 up to the character at `at`, and up to GapCopy - 1 after it. A loop
  // rather than a call to memcpy, which would keep the loop's values out of registers.
  const auto copyUpTo = [&](const char* at) {
    std::memcpy(written, copied, GapCopy);
    for (std::size_t done = GapCopy; done < static_cast<std::size_t>(at - copied);
         done += GapCopy) [[unlikely]] {
      std::memcpy(written + done, copied + done, GapCopy);
    }
    return written + (at - copied);
  };
  // Where the last character of the output up to the character at `at` begins, once the bytes
  // before it are copied; nullptr while the output knows.
  const auto lastBefore = [&](const char* at) -> char* {
    char* const end = written + (at - copied);
    if (at > copied) return end - 1;
    if (at == first) return nullptr;
    // "<NA>" ends in a one-byte character; every other piece here is one character.
    const auto last = std::bit_cast<ConvTable::Entry>(previous);
    return end - (last.kind == ConvTable::TargetKind::Empty ? 1 : last.size);
  };
  // The entries stored, OR-ed: their kinds tell whether one was Empty.
  std::uint32_t stored = 0;
  static_assert(static_cast<unsigned>(ConvTable::TargetKind::None) == 0 &&
                static_cast<unsigned>(ConvTable::TargetKind::Character) == 1 &&
                static_cast<unsigned>(ConvTable::TargetKind::Empty) == 2);
  const auto storedNotAvailable = [&] {
    return (static_cast<unsigned>(std::bit_cast<ConvTable::Entry>(stored).kind) &
            static_cast<unsigned>(ConvTable::TargetKind::Empty)) != 0;
  };
  bool firstIsSecond = false;
  const char* block = first;
  for (std::size_t count = 0; count < blocks; ++count, block += ByteBitsSize) {
    const BlockBytes bits = BitsOfBlock(block);
    const ByteBits pairs = PairStarts(bits.leads, firstIsSecond);
    const ByteBits starts = ~(pairs << 1 | ByteBits{firstIsSecond});
    firstIsSecond = LastStartsPair(pairs);
    // Told by the bytes rather than by their entries, which come later: a branch on a voicing
    // mark, unforeseeable in mixed text, is then taken early.
    const ByteBits marks = starts & bits.marks;
    for (ByteBits high = starts & bits.high; high != 0; high &= high - 1) {
      const auto at = static_cast<unsigned>(std::countr_zero(high));
      const char* const character = block + at;
      const auto byte = static_cast<unsigned char>(character[0]);
      char* const piece = copyUpTo(character);
      if ((marks >> at) & 1) [[unlikely]] {
        if (character == first) {
          out.CommonWritten(piece, nullptr, storedNotAvailable());
          return static_cast<std::size_t>(character - text.data());
        }
        // A voicing mark, which no pair has, merges with the last character when that is a
        // listed kana, or becomes the standalone mark.
        const auto last = std::bit_cast<ConvTable::Entry>(previous);
        const unsigned lastCode = character == copied && last.size == 2
                                      ? static_cast<unsigned char>(last.piece[0]) * 256u +
                                            static_cast<unsigned char>(last.piece[1])
                                      : 0;
        const unsigned merged = MergedKana(lastCode, byte);
        if (merged != 0) {
          piece[-1] = static_cast<char>(merged & 0xFF);
          previous = std::bit_cast<std::uint32_t>(DoubleByteEntry(merged));
          written = piece;
        } else {
          const ConvTable::Entry standalone = DoubleByteEntry(StandaloneMarkOf(byte));
          std::memcpy(piece, standalone.piece, sizeof standalone.piece);
          previous = std::bit_cast<std::uint32_t>(standalone);
          written = piece + sizeof standalone.piece;
        }
        copied = character + 1;
        continue;
      }
      const FirstByte& firstByte = FirstByteOf[byte];
      const std::size_t second = static_cast<unsigned char>(character[1]) & firstByte.secondMask;
      const ConvTable::Entry& entry = entries[std::size_t{firstByte.entries} + second];
      if (entry.size == 0) [[unlikely]] {
        out.CommonWritten(piece, lastBefore(character), storedNotAvailable());
        return static_cast<std::size_t>(character - text.data());
      }
      // An empty target of a double-byte character is "<NA>"; any other entry's piece is its
      // first bytes, and its other bytes are overwritten.
      std::uint32_t entryBytes;
      std::memcpy(&entryBytes, &entry, sizeof entryBytes);
      std::memcpy(piece, &entryBytes, sizeof entryBytes);
      std::memcpy(piece + NotAvailableOffset[static_cast<std::size_t>(entry.kind)],
                  &NotAvailableWord, sizeof NotAvailableWord);
      stored |= entryBytes;
      previous = entryBytes;
      written = piece + entry.size;
      copied = character + firstByte.width;
    }
  }
  // A pair that the last block's last byte starts is taken whole.
  block += firstIsSecond;
  char* const end = copyUpTo(block);
  out.CommonWritten(end, lastBefore(block), storedNotAvailable());
  return static_cast<std::size_t>(block - text.data());
}

// The pair at `index`, a character's start, and the line and column of its character.
LeftOverPair LeftOverPairAt(TextView text, std::size_t index) {
  LeftOverPair pair{ByteAt(text, index) * 256u + ByteAt(text, index + 1), 1, 1};
  for (std::size_t at = 0; at < index;) {
    const bool doubleByte = IsLeadByte(ByteAt(text, at)) && at + 1 < text.size();
    if (!doubleByte && text[at] == '\n') {
      ++pair.line;
      pair.column = 1;
    } else {
      ++pair.column;
    }
    at += doubleByte ? 2 : 1;
  }
  return pair;
}

}  // namespace

Text ConvertShiftJisToShiftKs(TextView text, const std::string& convDatPath,
                              ConversionPrompts& prompts) {
  return ConvertShiftJisToShiftKs(text, ConvTable::Load(convDatPath), prompts);
}

Text ConvertShiftJisToShiftKs(TextView text, const ConvTable& table, ConversionPrompts& prompts) {
  return ConvertShiftJisNotingLeftOver(text, table, prompts).text;
}

ShiftJisConversion ConvertShiftJisNotingLeftOver(TextView text, const ConvTable& table,
                                                 ConversionPrompts& prompts) {
  // Every piece but a long table target is at most twice its character: reserved once at that
  // size, the output is never copied as it grows, and only the pages written are touched.
  MergingOutput out(2 * text.size());
  std::optional<std::size_t> firstLeftOver;
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t stopped = ConvertCommonCharacters(text, index, table, out);
    index = stopped == index ? ConvertCharacter(text, index, table, out, firstLeftOver) : stopped;
  }
  if (out.HoldsNotAvailableMark()) prompts.ReportUnconvertibleCharacters();
  ShiftJisConversion conversion{out.Take(), std::nullopt};
  if (firstLeftOver) conversion.firstLeftOver = LeftOverPairAt(text, *firstLeftOver);
  return conversion;
}

}  // namespace tavelnor
