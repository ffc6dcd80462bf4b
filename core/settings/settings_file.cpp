/*
 * Turns the profile's stored texts and integers into typed settings and back. The type of the key
 * constant selects the Read or Write overload, and with it the stored form, so a key that changes
 * type changes its format too. The public readers add the limits: an unknown state or code falls
 * back, while placements and positive font sizes are moved into range. WriteSettings sends each
 * value through WriteStored, one key at a time, so the keys do not change together.
 */
#include "core/settings/settings_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/settings/number_reader.h"
#include "core/settings/round_half_even.h"
#include "core/settings/trim_nul.h"

namespace tavelnor {
namespace {

int Read(const PrivateProfile& profile, const IntegerKey& key) {
  return profile.ReadInteger(SettingsSection, key.name, key.fallback);
}

bool Read(const PrivateProfile& profile, const FlagKey& key) {
  return profile.ReadInteger(SettingsSection, key.name, 0) != 0;
}

Text Read(const PrivateProfile& profile, const TextKey& key) {
  return TrimNul(profile.ReadText(SettingsSection, key.name, key.fallback, SettingsTextBufferSize));
}

double Read(const PrivateProfile& profile, const NumberKey& key) {
  // The fallback is a text as well, so a default such as "&H80000008" takes the same path through
  // TrimNul and ReadNumber as a stored value.
  return ReadNumber(Read(profile, TextKey{key.name, key.fallback}));
}

// Colours are 32-bit values; a number read beyond that range keeps its low 32 bits.
std::int32_t ColorFromNumber(double number) {
  constexpr double ColorValues = 4294967296.0;
  // fmod brings the number within 32 bits of magnitude and keeps its sign, so the cast to 64 bits
  // cannot overflow; the unsigned cast then wraps negatives. 2147483656 and -2147483640 both end
  // as -2147483640.
  const double wrapped = std::fmod(RoundHalfToEven(number), ColorValues);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped)));
}

// The shortest decimal that reads back as the same value, without exponent: 12, 13.5.
Text StoredNumber(double value) {
  // Negative zero equals 0 too and would otherwise be written as "-0".
  if (value == 0) return "0";
  // Without an exponent the largest doubles take 309 digits and the smallest more than 320
  // decimals, so 400 bytes hold any finite value and the error code needs no check.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return Text(buffer, result.ptr);
}

// The results of the writes are ignored: a settings file that cannot be written costs only
// the settings.
void WriteStored(const PrivateProfile& profile, TextView key, TextView stored) {
  profile.WriteText(SettingsSection, key, stored);
}

void Write(const PrivateProfile& profile, const IntegerKey& key, int value) {
  WriteStored(profile, key.name, std::to_string(value));
}

void Write(const PrivateProfile& profile, const PlacementKey& key, int twips) {
  WriteStored(profile, key.name, std::to_string(twips));
}

void Write(const PrivateProfile& profile, const FlagKey& key, bool on) {
  WriteStored(profile, key.name, on ? "-1" : "0");
}

void Write(const PrivateProfile& profile, const TextKey& key, TextView text) {
  WriteStored(profile, key.name, text);
}

void Write(const PrivateProfile& profile, const NumberKey& key, double number) {
  WriteStored(profile, key.name, StoredNumber(number));
}

}  // namespace

WindowState ReadWindowState(const PrivateProfile& profile) {
  // The enum's underlying type is int, so casting any stored integer is well defined; a stray 7
  // matches neither state below and gives Normal.
  const auto stored = static_cast<WindowState>(Read(profile, WindowStateKey));
  return stored == WindowState::Minimized || stored == WindowState::Maximized ? stored
                                                                              : WindowState::Normal;
}

int ReadPlacement(const PrivateProfile& profile, const PlacementKey& key,
                  const PlacementBasis& basis) {
  const PlacementRange range = key.range(basis.screen);
  // The computed default is clamped as well, not just a stored value. std::clamp needs lowest to
  // be no greater than highest, which the key's range function must ensure.
  return std::clamp(profile.ReadInteger(SettingsSection, key.name, key.fallback(basis)),
                    range.lowest, range.highest);
}

DocumentCode ReadCurrentCode(const PrivateProfile& profile) {
  const int stored = Read(profile, CurrentCodeKey);
  for (const DocumentCode code : AllDocumentCodes) {
    // Compares through StoredNumberOf instead of casting, so the numbers in the file do not depend
    // on the enum's own values.
    if (StoredNumberOf(code) == stored) return code;
  }
  return DocumentCode::ShiftKs;
}

PerDocumentCode<Text> ReadFontNames(const PrivateProfile& profile) {
  PerDocumentCode<Text> names;
  for (const DocumentCode code : AllDocumentCodes) names[code] = Read(profile, FontNameKeys[code]);
  return names;
}

TextAttributes ReadTextAttributes(const PrivateProfile& profile) {
  TextAttributes text;
  // A size of 0 or less stays: it means the text box's own size.
  const double size = Read(profile, FontSizeKey);
  // A stored 0.5 becomes 1 and 2000 becomes 1638, while 0 and -3 pass unchanged.
  text.size = size > 0 ? std::clamp(size, SmallestFontSize, LargestFontSize) : size;
  text.bold = Read(profile, FontBoldKey);
  text.italic = Read(profile, FontItalicKey);
  text.strikethrough = Read(profile, FontStrikethruKey);
  text.underline = Read(profile, FontUnderlineKey);
  text.color = ColorFromNumber(Read(profile, FontColorKey));
  return text;
}

void WriteSettings(const PrivateProfile& profile, const Settings& settings) {
  Write(profile, WindowStateKey, static_cast<int>(settings.windowState));
  // In the other states the four placement keys are not touched, so a normal rectangle stored
  // earlier stays for a later start.
  if (settings.windowState == WindowState::Normal) {
    Write(profile, TopKey, settings.placement.top);
    Write(profile, LeftKey, settings.placement.left);
    Write(profile, HeightKey, settings.placement.height);
    Write(profile, WidthKey, settings.placement.width);
  }
  Write(profile, FontSizeKey, settings.text.size);
  Write(profile, FontBoldKey, settings.text.bold);
  Write(profile, FontItalicKey, settings.text.italic);
  Write(profile, FontStrikethruKey, settings.text.strikethrough);
  Write(profile, FontUnderlineKey, settings.text.underline);
  // The colour widens to double without loss, so it is stored as a signed whole number: 0x80000008
  // is written as -2147483640.
  Write(profile, FontColorKey, settings.text.color);
  for (const DocumentCode code : AllDocumentCodes) {
    Write(profile, FontNameKeys[code], settings.fontNames[code]);
  }
  Write(profile, CurrentCodeKey, StoredNumberOf(settings.currentCode));
}

}  // namespace tavelnor
