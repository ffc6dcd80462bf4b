#include "core/shift_jis_to_shift_ks.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/character.h"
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

// The output, and where its last character begins in the character view of the whole output,
// kept up to date as pieces are appended so that merging never rescans the output.
class MergingOutput {
 public:
  explicit MergingOutput(std::size_t expectedSize) { text_.reserve(expectedSize); }

  void Append(TextView piece) {
    text_.append(piece);
    while (next_ < text_.size()) {
      last_ = next_;
      // A lead byte at the end is a one-byte character until a byte after it joins it.
      if (CharacterWidthAt(text_, next_) == 1 && IsLeadByte(ByteAt(text_, next_))) return;
      next_ += CharacterWidthAt(text_, next_);
    }
  }

  void AppendCode(unsigned code) {
    Text character;
    AppendCharacter(character, code);
    Append(character);
  }

  // The code of the last character when it is a double-byte character, else 0: an empty output
  // or a one-byte last character never matches a kana.
  unsigned LastDoubleByteCode() const {
    return last_ + 2 == text_.size() ? CharacterCodeAt(text_, last_) : 0;
  }

  void ReplaceLastCharacter(unsigned code) {
    text_.resize(last_);
    next_ = last_;
    AppendCode(code);
  }

  const Text& text() const { return text_; }
  Text Take() { return std::move(text_); }

 private:
  Text text_;
  std::size_t last_ = 0;
  std::size_t next_ = 0;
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

}  // namespace

Text ConvertShiftJisToShiftKs(TextView text, const std::string& convDatPath,
                              ConversionPrompts& prompts) {
  const ConvTable table = ConvTable::Load(convDatPath);
  MergingOutput out(text.size());
  ForEachCharacter(text, [&](std::size_t index, std::size_t width) {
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
  });
  if (out.text().find(NotAvailableMark) != Text::npos) prompts.ReportUnconvertibleCharacters();
  return out.Take();
}

}  // namespace tavelnor
