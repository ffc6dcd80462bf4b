#pragma once
#include <cstddef>

#include "core/text/pair_starts.h"
#include "core/text/text.h"

namespace tavelnor {

// What detection finds in a text.
enum class KoreanCode {
  None,     // no Korean text
  Ks,       // the text holds KS Code bytes
  ShiftKs,  // the text holds Shift-KS characters
};

// Ks as soon as a character of the character view has the code 0xA1-0xFE; else ShiftKs when
// the text holds a double-byte character; else None. Never fails.
KoreanCode DetectKoreanCode(TextView text);

// What one look at a text finds: its kind, and the bytes that the road's later steps look for,
// each a whole-text question that the same pass answers.
struct TextSurvey {
  KoreanCode kind = KoreanCode::None;
  bool eighthBit = false;      // a byte of 0x80 or more
  bool doubleByte = false;     // a double-byte character (ContainsDoubleByteCharacter)
  bool shiftOut = false;       // SO, ISO-2022-KR's shift
  bool noBreakSpace = false;   // 0xA0
  std::size_t escapes = 0;     // ESC bytes, each perhaps the start of the ISO designator
};

// DetectKoreanCode and those answers in one pass over the text. Never fails.
TextSurvey SurveyText(TextView text);

// The same detection over a text given in consecutive pieces, so that a text made a block at a
// time need not be held whole; it can stop as soon as the answer is Ks.
class KoreanCodeDetector {
 public:
  // What the blocks looked at so far have shown.
  struct Seen {
    bool firstIsSecond = false;  // the next block begins with the second byte of a pair
    bool doubleByte = false;
    bool ks = false;
  };

  // Takes the next bytes of the text; false once the answer is known to be Ks.
  bool Take(TextView bytes);

  // The answer, once every piece was taken.
  KoreanCode Finish();

 private:
  // The bytes of a block not yet looked at: the last block is looked at only when it is known
  // to be the last.
  char pending_[ByteBitsSize] = {};
  std::size_t pendingSize_ = 0;
  Seen seen_;
};

}  // namespace tavelnor
