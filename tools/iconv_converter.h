#pragma once
// iconv for the generators in tools/: whole strings converted at once, and UTF-32LE, the form
// in which they hand code points to iconv and take them back.
#include <iconv.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "core/text/text.h"

namespace tavelnor {

// One iconv conversion descriptor, reset before every use so no state carries over.
class IconvConverter {
 public:
  IconvConverter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      std::cerr << "iconv cannot convert from " << from << " to " << to << "\n";
      std::exit(1);
    }
  }
  ~IconvConverter() { iconv_close(descriptor_); }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  // The whole of `input` converted, or nothing when iconv refuses any of it.
  std::optional<std::string> Convert(const std::string& input) {
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    std::string in = input;
    char output[64];
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = output;
    std::size_t outLeft = sizeof output;
    if (iconv(descriptor_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    if (iconv(descriptor_, nullptr, nullptr, &outPointer, &outLeft) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(output, outPointer);
  }

 private:
  iconv_t descriptor_;
};

inline std::string Utf32Of(char32_t character) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
  return bytes;
}

inline std::u32string CodePointsOf(const std::string& utf32) {
  std::u32string result;
  for (std::size_t i = 0; i + 3 < utf32.size(); i += 4) {
    char32_t character = 0;
    for (int k = 3; k >= 0; --k) character = character * 256 + ByteAt(utf32, i + k);
    result.push_back(character);
  }
  return result;
}

}  // namespace tavelnor
