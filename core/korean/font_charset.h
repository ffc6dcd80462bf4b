#pragma once
// The charset of a screen font. It decides how the text box cuts the document's bytes into
// characters and shows them (see display_codec.h).
namespace tavelnor {

enum class FontCharset { ShiftKs, Ks, Japanese };

}  // namespace tavelnor
