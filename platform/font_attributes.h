#pragma once
#include <cstdint>
#include <string>

namespace tavelnor {

// A text font as the text box and the font dialog hold it. The colour is 0x00BBGGRR, or a
// system colour with the top bit set (0x80000008 is the window-text colour).
struct FontAttributes {
  std::string name;  // UTF-8
  double size = 12;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool underline = false;
  std::int32_t color = static_cast<std::int32_t>(0x80000008u);

  bool operator==(const FontAttributes&) const = default;
};

}  // namespace tavelnor
