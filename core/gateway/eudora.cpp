#include "core/gateway/eudora.h"

#include <cstring>
#include <utility>

#include "core/text/growing_text.h"

namespace tavelnor {
namespace {

// An empty entry: the byte stays as it is.
constexpr std::nullopt_t None = std::nullopt;

// Row = high digit of the input byte 0x8_ to 0xF_, column = low digit.
constexpr std::array<std::optional<unsigned char>, 128> Table = {{
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,
    0xDD, 0xB0, 0xA2, 0xA3, 0xA7, None, 0xB6, 0xDF, 0xAE, 0xA9, None, 0xB4, 0xA8, None, 0xC6, 0xD8,
    None, 0xB1, 0xBE, None, 0xA5, 0xB5, None, None, 0xBD, 0xBC, None, 0xAA, 0xBA, None, 0xE6, 0xF8,
    0xBF, 0xA1, 0xAC, None, None, None, None, 0xAB, 0xBB, None, None, 0xC0, 0xC3, 0xD5, None, 0xA6,
    0xAD, None, 0xB3, 0xB2, None, 0xB9, 0xF7, 0xD7, None, None, None, 0xA4, 0xD0, 0xF0, 0xDE, 0xFE,
    0xFD, 0xB7, None, None, None, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,
    None, 0xD2, 0xDA, 0xDB, 0xD9, None, None, None, 0xAF, None, None, None, 0xB8, None, None, None,
}};

// The table as what every byte becomes, itself where the table leaves it: one load a byte and
// no test.
constexpr auto ByteMap = [] {
  std::array<unsigned char, 256> map{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    map[byte] = byte >= 0x80 && Table[byte - 0x80] ? *Table[byte - 0x80]
                                                   : static_cast<unsigned char>(byte);
  }
  return map;
}();

char MapByte(char byte) { return static_cast<char>(ByteMap[static_cast<unsigned char>(byte)]); }

// Writes what the `size` bytes at `in` become at `out`, which may be `in` itself. Eight bytes
// are looked up before they are stored, so that no lookup waits for the store before it.
void MapBytes(const char* in, std::size_t size, char* out) {
  std::size_t index = 0;
  for (; index + 8 <= size; index += 8) {
    char mapped[8];
    for (std::size_t byte = 0; byte < 8; ++byte) mapped[byte] = MapByte(in[index + byte]);
    std::memcpy(out + index, mapped, sizeof mapped);
  }
  for (; index < size; ++index) out[index] = MapByte(in[index]);
}

}  // namespace

constinit const std::array<std::optional<unsigned char>, 128> EudoraTable = Table;

Text ConvertEudora(TextView text) {
  return *WriteSameLength(text.size(), [&](std::size_t start, std::size_t end, char* out) {
    MapBytes(text.data() + start, end - start, out);
    return true;
  });
}

void ConvertEudora(TextView text, const PieceTaker& take) {
  WriteSameLengthPieces(
      text.size(),
      [&](std::size_t start, std::size_t end, char* out) {
        MapBytes(text.data() + start, end - start, out);
        return true;
      },
      take);
}

Text ConvertEudora(Text&& text) {
  MapBytes(text.data(), text.size(), text.data());
  return std::move(text);
}

}  // namespace tavelnor
