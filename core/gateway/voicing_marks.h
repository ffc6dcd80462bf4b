#pragma once
// The half-width voicing marks of Shift-JIS and the kana they merge with, in Shift-KS codes: the
// rules that every way of the Shift-JIS conversion shares.
#include <algorithm>
#include <array>
#include <cstddef>

namespace tavelnor::voicing_marks {

inline constexpr unsigned char HalfWidthVoicingMark = 0xDE;
inline constexpr unsigned char HalfWidthSemiVoicingMark = 0xDF;
static_assert(HalfWidthSemiVoicingMark == HalfWidthVoicingMark + 1);

// Shift-KS codes of the marks and kana that the half-width marks merge with.
inline constexpr unsigned StandaloneVoicingMark = 0x8167;
inline constexpr unsigned StandaloneSemiVoicingMark = 0x8165;
inline constexpr unsigned KanaU = 0x8645;
inline constexpr unsigned KanaVu = 0x8694;
inline constexpr std::array<unsigned, 20> VoiceableKana = {
    0x864A, 0x864C, 0x864E, 0x8650, 0x8652,  // KA KI KU KE KO
    0x8654, 0x8656, 0x8658, 0x865A, 0x865C,  // SA SI SU SE SO
    0x865E, 0x8660, 0x8663, 0x8665, 0x8667,  // TA TI TU TE TO
    0x866E, 0x8671, 0x8674, 0x8677, 0x867A,  // HA HI HU HE HO
};
inline constexpr std::array<unsigned, 5> SemiVoiceableKana = {0x866E, 0x8671, 0x8674, 0x8677,
                                                              0x867A};
// In each listed kana the voiced form is one code higher, the semi-voiced form two.
inline constexpr unsigned VoicedStep = 1;
inline constexpr unsigned SemiVoicedStep = 2;

// The lead byte that every listed kana has.
inline constexpr unsigned char KanaLeadByte = KanaU >> 8;

// The second byte of the kana that a listed kana ending in a byte becomes with the voicing mark
// (row 0) or the semi-voicing mark (row 1); 0 where the byte ends no listed kana.
inline constexpr auto MergedSecondBytes = [] {
  std::array<std::array<unsigned char, 256>, 2> merged{};
  for (const unsigned kana : VoiceableKana) merged[0][kana & 0xFF] = (kana + VoicedStep) & 0xFF;
  merged[0][KanaU & 0xFF] = KanaVu & 0xFF;
  for (const unsigned kana : SemiVoiceableKana) {
    merged[1][kana & 0xFF] = (kana + SemiVoicedStep) & 0xFF;
  }
  return merged;
}();

constexpr bool SharesLeadByte(unsigned code) { return code >> 8 == KanaLeadByte; }
// Their merged forms too, so that a second byte tells each.
template <std::size_t N>
constexpr bool AllShareLeadByte(const std::array<unsigned, N>& kana, unsigned step) {
  return std::all_of(kana.begin(), kana.end(), [step](unsigned code) {
    return SharesLeadByte(code) && SharesLeadByte(code + step);
  });
}
static_assert(SharesLeadByte(KanaVu) && AllShareLeadByte(VoiceableKana, VoicedStep) &&
              AllShareLeadByte(SemiVoiceableKana, SemiVoicedStep));

// A kana that a mark made never merges with another mark, so that a mark's merging depends only
// on the character just before it, and not on what the marks before that did.
constexpr bool MergedKanaMergeNoMore() {
  for (const auto& row : MergedSecondBytes) {
    for (const unsigned char second : row) {
      if (second != 0 && (MergedSecondBytes[0][second] != 0 || MergedSecondBytes[1][second] != 0)) {
        return false;
      }
    }
  }
  return true;
}
static_assert(MergedKanaMergeNoMore());

constexpr bool IsVoicingMark(unsigned char byte) {
  return byte == HalfWidthVoicingMark || byte == HalfWidthSemiVoicingMark;
}

// The kana that the double-byte character `last` becomes with the half-width voicing or
// semi-voicing mark `mark`; 0 when it merges with none (0 for no character).
constexpr unsigned MergedKana(unsigned last, unsigned char mark) {
  const unsigned second = MergedSecondBytes[mark == HalfWidthSemiVoicingMark][last & 0xFF];
  return SharesLeadByte(last) && second != 0 ? (last & 0xFF00) | second : 0;
}

constexpr unsigned StandaloneMarkOf(unsigned char mark) {
  return mark == HalfWidthVoicingMark ? StandaloneVoicingMark : StandaloneSemiVoicingMark;
}

}  // namespace tavelnor::voicing_marks
