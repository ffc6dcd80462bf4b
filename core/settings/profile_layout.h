#pragma once
// The text of a sectioned key=value settings file: a line "[name]" opens a section, a line
// "key=value" in it holds one value, a line beginning with ";" is a comment. Section and key
// names are matched without regard to case (A-Z against a-z), ignoring blanks around them;
// blanks around a value are not part of it. Only the first section of a name is used.
#include <optional>

#include "core/text/text.h"

namespace tavelnor {

// The value of `key` in `section`, or nothing when the section or the key is missing.
std::optional<TextView> FindProfileValue(TextView contents, TextView section, TextView key);

// True when the names and the value can be written as one line that reads back as written
// (blanks around the value aside, which are never part of it): none holds a line break or NUL,
// neither name has blanks around it, the key holds no "=" and begins with neither "[" nor ";",
// and the section holds no "]".
bool IsWritableProfileEntry(TextView section, TextView key, TextView value);

// `contents` with the value of `key` in `section` set to `value`; every other byte stays. An
// existing key keeps its spelling and the blanks around its "="; a new key goes after the last
// entry of its section; a missing section is added at the end. New lines use the file's own
// line break (CR LF when it has none). Needs IsWritableProfileEntry.
Text WithProfileValue(TextView contents, TextView section, TextView key, TextView value);

}  // namespace tavelnor
