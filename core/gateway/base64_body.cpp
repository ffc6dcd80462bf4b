#include <array>
#include <cstdint>
#include <cstring>

#include "core/gateway/transfer_decoding.h"

namespace tavelnor {
namespace {

constexpr std::uint8_t kNotBase64 = 0xFF;
constexpr std::uint8_t kSpace = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

// Each byte's six bits; kNotBase64, kSpace or kPad for the rest.
constexpr auto kValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotBase64);
  constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint8_t value = 0; value < 64; ++value) {
    values[static_cast<unsigned char>(alphabet[value])] = value;
  }
  for (const char space : {' ', '\t', '\r', '\n'}) {
    values[static_cast<unsigned char>(space)] = kSpace;
  }
  values['='] = kPad;
  return values;
}();

// A character's bits already in their place among the 24 of a group of four, one table per
// place; a character outside the alphabet sets the top bit, so that one test covers the group.
constexpr std::uint32_t kOutside = 0x80000000u;
using PlaceTable = std::array<std::uint32_t, 256>;
constexpr std::array<PlaceTable, 4> kPlaced = [] {
  std::array<PlaceTable, 4> tables{};
  for (unsigned place = 0; place < 4; ++place) {
    for (unsigned byte = 0; byte < 256; ++byte) {
      const std::uint8_t value = kValues[byte];
      tables[place][byte] = value < 64 ? std::uint32_t{value} << (18 - 6 * place) : kOutside;
    }
  }
  return tables;
}();

inline void PutGroup(std::uint32_t bits, char* out) {
  out[0] = static_cast<char>(bits >> 16);
  out[1] = static_cast<char>(bits >> 8);
  out[2] = static_cast<char>(bits);
}

}  // namespace

DecodedBody DecodeBase64Body(TextView encoded) {
  DecodedBody body;
  // Three bytes for every four characters, and room for a full group past the end.
  body.bytes.resize(encoded.size() / 4 * 3 + 3);
  char* out = body.bytes.data();
  const auto* in = reinterpret_cast<const unsigned char*>(encoded.data());
  const std::size_t size = encoded.size();
  std::size_t at = 0;
  std::uint32_t group = 0;  // the bits of the characters of a group begun
  unsigned count = 0;       // how many those are
  bool padded = false;      // the last group ended in "="
  while (at < size) {
    // Whole groups of four alphabet characters, as most of a body is.
    if (count == 0) {
      while (at + 4 <= size) {
        const std::uint32_t bits = kPlaced[0][in[at]] | kPlaced[1][in[at + 1]] |
                                   kPlaced[2][in[at + 2]] | kPlaced[3][in[at + 3]];
        if (bits & kOutside) break;
        body.broken = body.broken || padded;
        padded = false;
        PutGroup(bits, out);
        out += 3;
        at += 4;
      }
      if (at == size) break;
    }
    const std::uint8_t value = kValues[in[at++]];
    if (value < 64) {
      body.broken = body.broken || padded;
      padded = false;
      group |= std::uint32_t{value} << (18 - 6 * count);
      if (++count == 4) {
        PutGroup(group, out);
        out += 3;
        group = 0;
        count = 0;
      }
    } else if (value == kPad) {
      if (count >= 2) {
        PutGroup(group, out);
        out += count - 1;
        group = 0;
        count = 0;
        padded = true;
      } else if (!padded) {
        body.broken = true;
      }
    } else if (value == kNotBase64) {
      body.broken = true;
    }
  }
  if (count > 0) {
    body.broken = true;
    PutGroup(group, out);
    out += count - 1;
  }
  body.bytes.resize(static_cast<std::size_t>(out - body.bytes.data()));
  return body;
}

}  // namespace tavelnor
