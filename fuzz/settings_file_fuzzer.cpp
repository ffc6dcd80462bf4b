// The settings file on any file bytes: what is read lies in its range (a code 0 to 2, font
// names of at most 254 bytes without NUL or trailing spaces), and writing back what was read,
// in the stored forms, gives a file that reads the same again. One allowance: a name cut at a
// NUL may end in a tab or another blank (only spaces are trimmed from it), which the file's
// layout drops from the written line; after that, the names too read back as written.
#include <algorithm>
#include <string>
#include <tuple>

#include "core/settings/settings_file.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/memory_file_store.h"

namespace tavelnor {
namespace {

constexpr ScreenSize Screen640x480{.width = 9600, .height = 7200};

// Everything the load reads, in its order: each placement is applied before the next is read.
Settings Load(const PrivateProfile& profile) {
  Settings settings;
  settings.windowState = ReadWindowState(profile);
  WindowGeometry& window = settings.placement;
  window = {.top = 0, .left = 0, .width = 4000, .height = 3000};
  const auto basis = [&] { return PlacementBasis{Screen640x480, window}; };
  window.height = ReadPlacement(profile, HeightKey, basis());
  window.width = ReadPlacement(profile, WidthKey, basis());
  window.top = ReadPlacement(profile, TopKey, basis());
  window.left = ReadPlacement(profile, LeftKey, basis());
  settings.currentCode = ReadCurrentCode(profile);
  settings.fontNames = ReadFontNames(profile);
  settings.text = ReadTextAttributes(profile);
  return settings;
}

bool SameSettings(const Settings& a, const Settings& b) {
  const auto placement = [](const WindowGeometry& g) {
    return std::tuple(g.top, g.left, g.width, g.height);
  };
  const auto text = [](const TextAttributes& t) {
    return std::tuple(t.size, t.bold, t.italic, t.strikethrough, t.underline, t.color);
  };
  return a.windowState == b.windowState && placement(a.placement) == placement(b.placement) &&
         text(a.text) == text(b.text) && a.fontNames == b.fontNames &&
         a.currentCode == b.currentCode;
}

constexpr const char* SettingsFile = "tavelnor.ini";

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  MemoryFileStore store;
  store.files[SettingsFile] = AsText(data, size);
  const PrivateProfile profile(SettingsFile, store);

  const Settings read = Load(profile);
  Check(std::ranges::find(AllDocumentCodes, read.currentCode) != AllDocumentCodes.end(),
        "the code read is one of the three");
  for (const Text& name : read.fontNames) {
    Check(name.size() < SettingsTextBufferSize && name.find('\0') == Text::npos &&
              !name.ends_with(' '),
          "a font name is cut to 254 bytes, at its first NUL, without trailing spaces");
  }

  WriteSettings(profile, read);
  const Settings again = Load(profile);
  Settings expected = read;
  for (const DocumentCode code : AllDocumentCodes) {
    Text& name = expected.fontNames[code];
    const Text withoutBlanks = name.substr(0, name.find_last_not_of(" \t\r\f\v") + 1);
    if (again.fontNames[code] == withoutBlanks) name = withoutBlanks;
  }
  Check(SameSettings(again, expected), "the settings written read back as they were");
  WriteSettings(profile, again);
  Check(SameSettings(Load(profile), again), "the settings written again read back as written");
  return 0;
}
