#include "core/settings/private_profile.h"

#include <cstdint>
#include <optional>

#include "core/settings/profile_layout.h"

namespace tavelnor {
namespace {

// Leading decimal digits after an optional sign, accumulated the way a 32-bit register does it.
int LeadingInteger(TextView value) {
  const bool negative = value.starts_with('-');
  if (negative || value.starts_with('+')) value.remove_prefix(1);
  std::uint32_t magnitude = 0;
  for (const char byte : value) {
    if (byte < '0' || byte > '9') break;
    magnitude = magnitude * 10 + static_cast<std::uint32_t>(byte - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

}  // namespace

int PrivateProfile::ReadInteger(TextView section, TextView key, int fallback) const {
  const Text contents = store_.ReadIfPresent(file_).value_or(Text());
  const std::optional<TextView> value = FindProfileValue(contents, section, key);
  return value ? LeadingInteger(*value) : fallback;
}

Text PrivateProfile::ReadText(TextView section, TextView key, TextView fallback,
                              std::size_t bufferSize) const {
  const Text contents = store_.ReadIfPresent(file_).value_or(Text());
  const TextView value = FindProfileValue(contents, section, key).value_or(fallback);
  return Text(value.substr(0, bufferSize == 0 ? 0 : bufferSize - 1));
}

bool PrivateProfile::Readable() const { return store_.ReadIfPresent(file_).has_value(); }

bool PrivateProfile::WriteText(TextView section, TextView key, TextView value) const {
  if (!IsWritableProfileEntry(section, key, value)) return false;
  const std::optional<Text> contents = store_.ReadIfPresent(file_);
  if (!contents) return false;
  return store_.Store(file_, WithProfileValue(*contents, section, key, value));
}

}  // namespace tavelnor
