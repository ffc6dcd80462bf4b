#pragma once
// Fields of a comma-separated text file, as the table file "conv.dat" holds them.
#include <cstddef>
#include <istream>
#include <vector>

#include "core/text.h"

namespace tavelnor {

// Reads the next `count` fields of `in`. Commas and line ends (CR LF, LF or CR) separate
// fields. A field in double quotes is taken without them and may hold commas and line ends;
// what follows its closing quote up to the next separator is dropped. Spaces around an
// unquoted field are not part of it; an empty field is an empty string. The file ends the
// fields where a field would begin, so a final line end adds no field. Fails with
// ErrInputPastEndOfFile when the text ends before `count` fields; reads nothing beyond them.
std::vector<Text> ReadCommaSeparatedFields(std::istream& in, std::size_t count);

}  // namespace tavelnor
