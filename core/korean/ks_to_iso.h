#pragma once
#include <cstddef>
#include <memory>

#include "core/text/text.h"

namespace tavelnor {

// KS Code to ISO-2022-KR: a designator line, then every run of Korean bytes in an SO ... SI
// section. Every byte below 0x80 (space, CR and LF included) stands outside a section, and a
// text that ends in Korean ends with SI, so every section holds only KS pairs, as decoders of
// today's systems require.
Text ConvertKsToIso(TextView text);

// The same ISO-2022-KR given to `write` as it is made, in pieces of about a megabyte: it never
// fails, so a large text need not be held twice.
void ConvertKsToIso(TextView text, const TextSink& write);

// The same for KS Code that comes in consecutive pieces, cut anywhere: the ISO-2022-KR of their
// whole, given to `write` in pieces of about a megabyte, the shift state running on from one
// piece to the next. Finish gives the end.
class KsToIsoEncoder {
 public:
  // `ksSize`: at most how many KS bytes will come, which sizes the room a piece is made in.
  KsToIsoEncoder(TextSink write, std::size_t ksSize);

  void Take(TextView ks);
  void Finish();

 private:
  TextSink write_;
  std::size_t room_;
  std::unique_ptr<char[]> piece_;
  std::size_t held_ = 0;
  bool shifted_ = false;
};

}  // namespace tavelnor
