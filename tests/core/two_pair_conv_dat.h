#pragma once
#include <sstream>
#include <string>

namespace tavelnor::fixtures {

// A conv.dat of 7397 pairs in which only the first two are filled: the Shift-JIS character
// 82 A0 becomes the Shift-KS character 88 9F, and 82 A2 has no equivalent.
inline std::string TwoPairConvDat() {
  std::ostringstream table;
  table << "\"\x82\xA0\",\"\x88\x9F\"\r\n\"\x82\xA2\",\"\"\r\n";
  for (int pair = 2; pair < 7397; ++pair) table << "\"\",\"\"\r\n";
  return table.str();
}

}  // namespace tavelnor::fixtures
