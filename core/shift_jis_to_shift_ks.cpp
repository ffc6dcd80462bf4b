#include "core/shift_jis_to_shift_ks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/conv_table.h"

namespace tavelnor {
namespace {

constexpr unsigned char FirstHalfWidthLookup = 0xA1;
constexpr unsigned char LastHalfWidthLookup = 0xDD;
constexpr unsigned char HalfWidthVoicingMark = 0xDE;
constexpr unsigned char HalfWidthSemiVoicingMark = 0xDF;

// Shift-KS codes of the marks and kana that the half-width marks merge with.
constexpr unsigned StandaloneVoicingMark = 0x8167;
constexpr unsigned StandaloneSemiVoicingMark = 0x8165;
constexpr unsigned KanaU = 0x8645;
constexpr unsigned KanaVu = 0x8694;
constexpr std::array<unsigned, 20> VoiceableKana = {
    0x864A, 0x864C, 0x864E, 0x8650, 0x8652,  // KA KI KU KE KO
    0x8654, 0x8656, 0x8658, 0x865A, 0x865C,  // SA SI SU SE SO
    0x865E, 0x8660, 0x8663, 0x8665, 0x8667,  // TA TI TU TE TO
    0x866E, 0x8671, 0x8674, 0x8677, 0x867A,  // HA HI HU HE HO
};
constexpr std::array<unsigned, 5> SemiVoiceableKana = {0x866E, 0x8671, 0x8674, 0x8677, 0x867A};
// In each listed kana the voiced form is one code higher, the semi-voiced form two.
constexpr unsigned VoicedStep = 1;
constexpr unsigned SemiVoicedStep = 2;

template <std::size_t N>
constexpr bool IsOneOf(unsigned code, const std::array<unsigned, N>& codes) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The end of the run of bytes below 0x80 that starts at `index`.
std::size_t EndOfOneByteRun(TextView text, std::size_t index) {
  while (index < text.size() && ByteAt(text, index) < 0x80) ++index;
  return index;
}

// The output, and where its last character begins in the character view of the whole output,
// kept up to date as pieces are appended so that merging never rescans the output.
class MergingOutput {
 public:
  explicit MergingOutput(std::size_t expectedSize) { text_.reserve(expectedSize); }

  void Append(TextView piece) {
    char* const out = Room(piece.size());
    if (piece.size() == 2) {
      out[0] = piece[0];
      out[1] = piece[1];
    } else {
      piece.copy(out, piece.size());
    }
    const std::size_t start = size_;
    size_ += piece.size();
    // The common piece after a whole last character: one double-byte character.
    if (!dangling_ && piece.size() == 2 && IsLeadByte(ByteAt(piece, 0))) {
      last_ = start;
      return;
    }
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

  // Bytes below 0x80, each a one-byte character.
  void AppendOneByteCharacters(TextView bytes) {
    if (dangling_) {
      Append(bytes);
      return;
    }
    bytes.copy(Room(bytes.size()), bytes.size());
    size_ += bytes.size();
    last_ = size_ - 1;
  }

  void AppendCode(unsigned code) {
    const char character[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    Append(TextView(character, 2));
  }

  // The code of the last character when it is a double-byte character, else 0: an empty output
  // or a one-byte last character never matches a kana.
  unsigned LastDoubleByteCode() const {
    return last_ + 2 == size_ ? ByteAt(text_, last_) * 256u + ByteAt(text_, last_ + 1) : 0;
  }

  // The last character is a double-byte one, and so is its replacement.
  void ReplaceLastCharacter(unsigned code) {
    text_[last_] = static_cast<char>(code >> 8);
    text_[last_ + 1] = static_cast<char>(code & 0xFF);
  }

  TextView text() const { return TextView(text_).substr(0, size_); }
  Text Take() {
    text_.resize(size_);
    return std::move(text_);
  }

 private:
  // Where the next `count` bytes go. The text is sized ahead of the output in steps, so that
  // the bytes are stored without a size check of the string each time.
  char* Room(std::size_t count) {
    if (size_ + count > text_.size()) {
      constexpr std::size_t Step = std::size_t{64} << 10;
      text_.resize(std::max(size_ + count, text_.size() + Step));
    }
    return text_.data() + size_;
  }

  Text text_;
  std::size_t size_ = 0;
  std::size_t last_ = 0;
  bool dangling_ = false;
};

// A voicing mark that is the first input character, or that finds no kana to merge with, is
// the standalone mark. This includes an output that is still empty after earlier characters
// all disappeared: the mark is kept rather than lost.
void AppendVoicingMark(MergingOutput& out, bool firstCharacter) {
  const unsigned last = firstCharacter ? 0 : out.LastDoubleByteCode();
  if (IsOneOf(last, VoiceableKana)) {
    out.ReplaceLastCharacter(last + VoicedStep);
  } else if (last == KanaU) {
    out.ReplaceLastCharacter(KanaVu);
  } else {
    out.AppendCode(StandaloneVoicingMark);
  }
}

void AppendSemiVoicingMark(MergingOutput& out, bool firstCharacter) {
  const unsigned last = firstCharacter ? 0 : out.LastDoubleByteCode();
  if (IsOneOf(last, SemiVoiceableKana)) {
    out.ReplaceLastCharacter(last + SemiVoicedStep);
  } else {
    out.AppendCode(StandaloneSemiVoicingMark);
  }
}

// Appends the piece of the character of `width` bytes at `index` that is not a byte below
// 0x80.
void ConvertCharacter(TextView text, std::size_t index, std::size_t width, const ConvTable& table,
                      MergingOutput& out) {
  const TextView character = text.substr(index, width);
  if (width == 2) {
    const Text* target = table.DoubleByteTarget(CharacterCodeAt(text, index));
    if (target == nullptr) {
      out.Append(character);
    } else {
      out.Append(target->empty() ? NotAvailableMark : TextView(*target));
    }
    return;
  }
  const unsigned char byte = ByteAt(text, index);
  if (byte >= FirstHalfWidthLookup && byte <= LastHalfWidthLookup) {
    // An empty target makes the character disappear.
    const Text* target = table.HalfWidthTarget(byte);
    out.Append(target == nullptr ? character : TextView(*target));
  } else if (byte == HalfWidthVoicingMark) {
    AppendVoicingMark(out, index == 0);
  } else if (byte == HalfWidthSemiVoicingMark) {
    AppendSemiVoicingMark(out, index == 0);
  } else {
    out.Append(character);
  }
}

}  // namespace

Text ConvertShiftJisToShiftKs(TextView text, const std::string& convDatPath,
                              ConversionPrompts& prompts) {
  const ConvTable table = ConvTable::Load(convDatPath);
  // Every piece but a long table target is at most twice its character: reserved once at that
  // size, the output is never copied as it grows, and only the pages written are touched.
  MergingOutput out(2 * text.size());
  for (std::size_t index = 0; index < text.size();) {
    // Bytes below 0x80 stay as they are and are taken as one run.
    const std::size_t runEnd = EndOfOneByteRun(text, index);
    if (runEnd > index) {
      out.AppendOneByteCharacters(text.substr(index, runEnd - index));
      index = runEnd;
      continue;
    }
    const std::size_t width = CharacterWidthAt(text, index);
    ConvertCharacter(text, index, width, table, out);
    index += width;
  }
  if (out.text().find(NotAvailableMark) != Text::npos) prompts.ReportUnconvertibleCharacters();
  return out.Take();
}

}  // namespace tavelnor
