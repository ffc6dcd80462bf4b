/*
 * Reads fields one after another until `count` are collected, each pass skipping leading spaces,
 * taking a quoted or bare field and stepping over one separator.
 */
#include "tests/reference/comma_separated_fields_reference.h"

#include <algorithm>

namespace tavelnor::reference {
namespace {

bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::vector<Text>> ReadCommaSeparatedFields(TextView content, std::size_t count) {
  std::vector<Text> fields;
  std::size_t at = 0;
  while (fields.size() < count) {
    while (at < content.size() && content[at] == ' ') ++at;
    // A separator at the very end opens no further field: "a," holds one.
    if (at == content.size()) return std::nullopt;
    Text field;
    if (content[at] == '"') {
      // Without a closing quote the field runs to the end of the content.
      const std::size_t close = std::min(content.find('"', at + 1), content.size());
      field = content.substr(at + 1, close - at - 1);
      at = close;
      while (at < content.size() && !IsSeparator(content[at])) ++at;
    } else {
      const std::size_t start = at;
      while (at < content.size() && !IsSeparator(content[at])) ++at;
      field = content.substr(start, at - start);
      while (!field.empty() && field.back() == ' ') field.pop_back();
    }
    fields.push_back(field);
    // Steps onto the LF, so that CR LF counts as one separator and not as an empty field.
    if (content.substr(at, 2) == "\r\n") ++at;
    if (at < content.size()) ++at;
  }
  return fields;
}

}  // namespace tavelnor::reference
