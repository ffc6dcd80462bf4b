#pragma once
// The two places where a converter talks to the user: the 7bit question and the notice that
// some characters became "<NA>". The editor answers through message boxes, the filter through
// its options and standard error; the converters know neither.

namespace tavelnor {

class ConversionPrompts {
 public:
  virtual ~ConversionPrompts() = default;
  // "全角文字はハングルだけと想定しますか？" (Yes, No; Yes is the default). True for Yes.
  virtual bool AskAssumeHangulOnly() = 0;
  // "変換できない文字があります。" CR LF "変換できなかった文字は <NA> と表示します。"
  virtual void ReportUnconvertibleCharacters() = 0;
};

}  // namespace tavelnor
