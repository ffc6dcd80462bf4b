#pragma once
// The road of Quoted-Printable, 7bit and Eudora text taken a piece at a time: the special
// conversion's text is made once to learn what the road's later steps would find in it, and
// made again as it is written, where those steps need nothing but each piece. Neither time is
// the whole text held.
#include <optional>

#include "core/incoming_road.h"
#include "core/korean/korean_code_detection.h"
#include "core/text/text.h"
#include "core/unicode/utf8.h"

namespace tavelnor {

// What the road's steps after the special conversion ask of the whole text it made where it
// holds neither ESC nor SO, gathered from that text given in consecutive pieces: its kind, and
// whether it may be UTF-8.
class DecodedTextFacts {
 public:
  void Take(TextView piece);
  // DetectKoreanCode of the whole text, once every piece was taken.
  KoreanCode Kind() { return detector_.Finish(); }
  // Whether the whole text may be UTF-8 that the road takes as such (errs only towards true).
  bool MayBeUtf8() const { return eighthBit_ && utf8_.MayBeValid(); }
  // Whether the pieces so far show the kind to be Ks and the text not to be UTF-8, which no
  // later piece changes.
  bool ShowKsText() const { return ks_ && !utf8_.MayBeValid(); }

 private:
  KoreanCodeDetector detector_;
  Utf8Validity utf8_;
  bool eighthBit_ = false;  // a byte of 0x80 or more
  bool ks_ = false;         // the detector's answer is known to be Ks
};

// TakeIncomingRoad(input, context, request) with request.end = RoadEnd::CodeOfKind, for a
// caller that writes the text in context.currentCode as it is. Where the text is of that code's
// kind or of none, and is neither UTF-8 nor ISO-2022-KR and holds no ESC, it is given to `write`
// a piece at a time and nothing is returned; a refusal is returned with nothing written, and any
// other text is the road's result, unwritten, as TakeIncomingRoad gives it. The 7bit question is
// asked once. Errors of the converters and of `write` pass through.
std::optional<IncomingConversion> TakeRoadInPieces(TextView input, const IncomingContext& context,
                                                   RoadRequest request, const TextSink& write);

}  // namespace tavelnor
