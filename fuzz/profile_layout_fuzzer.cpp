// The settings file's layout writer on any file text. Whenever the entry may be written, the
// written value reads back; every other value of the file reads as before; and the lines of the
// file stay, but for the one line of the entry and a few lines added in one place.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/settings/profile_layout.h"
#include "fuzz/fuzz_check.h"
#include "tests/reference/profile_layout_reference.h"

namespace tavelnor {
namespace {

using reference::LinesOf;
using reference::SameProfileName;
using reference::TrimmedOfBlanks;

constexpr std::size_t MostNames = 12;  // of each kind, so that every pair of them is read

// What the file's lines could name: the text inside brackets, the text before an "=".
struct Names {
  std::vector<TextView> sections;
  std::vector<TextView> keys;
};

Names NamesIn(TextView contents) {
  Names names;
  for (const TextView line : LinesOf(contents)) {
    const TextView body = TrimmedOfBlanks(line);
    if (body.starts_with('[') && names.sections.size() < MostNames) {
      names.sections.push_back(TrimmedOfBlanks(body.substr(1, body.find(']') - 1)));
    } else if (body.find('=') != TextView::npos && names.keys.size() < MostNames) {
      names.keys.push_back(TrimmedOfBlanks(body.substr(0, body.find('='))));
    }
  }
  return names;
}

void CheckOtherValuesKept(TextView before, TextView after, TextView section, TextView key) {
  const Names names = NamesIn(before);
  for (const TextView otherSection : names.sections) {
    for (const TextView otherKey : names.keys) {
      if (SameProfileName(otherSection, section) && SameProfileName(otherKey, key)) continue;
      fuzz::Check(FindProfileValue(before, otherSection, otherKey) ==
                      FindProfileValue(after, otherSection, otherKey),
                  "every other value reads as before");
    }
  }
}

// The lines before and after that differ lie in one place: at most one line of the file, which
// is either the entry's line or the last line given its line break, and at most three new ones
// (a blank line, a section's header, the entry).
void CheckOtherLinesKept(TextView before, TextView after) {
  const std::vector<TextView> old = LinesOf(before);
  const std::vector<TextView> now = LinesOf(after);
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::size_t oldChanged = old.size() - prefix - suffix;
  const std::size_t nowChanged = now.size() - prefix - suffix;
  fuzz::Check(oldChanged <= 1 && nowChanged <= oldChanged + 3, "only the entry's lines change");
  if (oldChanged == 1 && nowChanged > 1) {
    const TextView last = old[prefix];
    const TextView added = now[prefix].substr(std::min(last.size(), now[prefix].size()));
    fuzz::Check(prefix + 1 == old.size() && !last.ends_with('\n') &&
                    now[prefix].starts_with(last) && (added == "\n" || added == "\r\n"),
                "a line is only ever changed to end it");
  }
}

}  // namespace
}  // namespace tavelnor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavelnor;
  using namespace tavelnor::fuzz;
  FuzzedDataProvider provider(data, size);
  const Text section = provider.ConsumeRandomLengthString(16);
  const Text key = provider.ConsumeRandomLengthString(16);
  const Text value = provider.ConsumeRandomLengthString(32);
  const Text contents = provider.ConsumeRemainingBytesAsString();

  if (!IsWritableProfileEntry(section, key, value)) return 0;
  const Text written = WithProfileValue(contents, section, key, value);
  // Blanks around a value are never part of it.
  Check(FindProfileValue(written, section, key) == TrimmedOfBlanks(value),
        "the written value reads back");
  CheckOtherValuesKept(contents, written, section, key);
  CheckOtherLinesKept(contents, written);
  return 0;
}
