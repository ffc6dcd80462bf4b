#include "core/settings/profile_layout.h"

#include <vector>

namespace tavelnor {
namespace {

constexpr TextView Blanks = " \t\r\f\v";

TextView TrimBlanks(TextView text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  if (first == TextView::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

constexpr char AsciiLower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool SameName(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

enum class LineKind { Header, Entry, Other };

struct Line {
  std::size_t start;    // offset of its first byte
  std::size_t bodyEnd;  // offset after its last byte, CR and LF excluded
  std::size_t end;      // offset after its line break
  LineKind kind;
  TextView name;           // the section's name of a header, the key of an entry
  std::size_t valueStart;  // of an entry: offset after the "=" and the blanks after it
  TextView value;
};

Line ParseLine(TextView contents, std::size_t start, std::size_t end) {
  std::size_t bodyEnd = end;
  if (bodyEnd > start && contents[bodyEnd - 1] == '\n') --bodyEnd;
  if (bodyEnd > start && contents[bodyEnd - 1] == '\r') --bodyEnd;
  Line line{start, bodyEnd, end, LineKind::Other, {}, 0, {}};
  const TextView body = contents.substr(start, bodyEnd - start);
  const TextView trimmed = TrimBlanks(body);
  if (trimmed.starts_with('[')) {
    line.kind = LineKind::Header;
    line.name = TrimBlanks(trimmed.substr(1, trimmed.find(']') - 1));
  } else if (!trimmed.starts_with(';') && body.find('=') != TextView::npos) {
    const std::size_t equals = body.find('=');
    const std::size_t afterBlanks = body.find_first_not_of(Blanks, equals + 1);
    line.kind = LineKind::Entry;
    line.name = TrimBlanks(body.substr(0, equals));
    line.valueStart = start + (afterBlanks == TextView::npos ? body.size() : afterBlanks);
    line.value = TrimBlanks(body.substr(equals + 1));
  }
  return line;
}

std::vector<Line> ParseLines(TextView contents) {
  std::vector<Line> lines;
  for (std::size_t start = 0; start < contents.size();) {
    const std::size_t lf = contents.find('\n', start);
    const std::size_t end = lf == TextView::npos ? contents.size() : lf + 1;
    lines.push_back(ParseLine(contents, start, end));
    start = end;
  }
  return lines;
}

// The lines of the first section named `section`: its header and the index after its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

std::optional<SectionSpan> FindSection(const std::vector<Line>& lines, TextView section) {
  for (std::size_t header = 0; header < lines.size(); ++header) {
    if (lines[header].kind != LineKind::Header || !SameName(lines[header].name, section)) continue;
    std::size_t end = header + 1;
    while (end < lines.size() && lines[end].kind != LineKind::Header) ++end;
    return SectionSpan{header, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindEntry(const std::vector<Line>& lines, SectionSpan span,
                                     TextView key) {
  for (std::size_t index = span.header + 1; index < span.end; ++index) {
    if (lines[index].kind == LineKind::Entry && SameName(lines[index].name, key)) return index;
  }
  return std::nullopt;
}

TextView LineBreakOf(TextView contents) {
  const std::size_t lf = contents.find('\n');
  if (lf != TextView::npos && (lf == 0 || contents[lf - 1] != '\r')) return "\n";
  return CrLf;
}

bool IsBlankLine(TextView contents, const Line& line) {
  return TrimBlanks(contents.substr(line.start, line.bodyEnd - line.start)).empty();
}

bool IsComment(TextView contents, const Line& line) {
  return TrimBlanks(contents.substr(line.start, line.bodyEnd - line.start)).starts_with(';');
}

// `contents` with `addition` (whole lines) put after the line ending at `offset`, giving that
// line a line break first when it is the last line and has none.
Text InsertLinesAt(TextView contents, std::size_t offset, TextView addition, TextView lineBreak) {
  Text result(contents.substr(0, offset));
  if (!result.empty() && result.back() != '\n') result += lineBreak;
  result += addition;
  result += contents.substr(offset);
  return result;
}

}  // namespace

std::optional<TextView> FindProfileValue(TextView contents, TextView section, TextView key) {
  const std::vector<Line> lines = ParseLines(contents);
  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) return std::nullopt;
  const std::optional<std::size_t> entry = FindEntry(lines, *span, key);
  if (!entry) return std::nullopt;
  return lines[*entry].value;
}

bool IsWritableProfileEntry(TextView section, TextView key, TextView value) {
  constexpr TextView LineBreakOrNul{"\r\n\0", 3};
  const auto isOneLine = [&](TextView text) {
    return text.find_first_of(LineBreakOrNul) == TextView::npos;
  };
  // A name is found with the blanks around it removed, and a line that begins with "[" or ";"
  // is a header or a comment, not an entry.
  const auto isFoundAsWritten = [](TextView name) { return TrimBlanks(name) == name; };
  return isOneLine(section) && isOneLine(key) && isOneLine(value) &&
         key.find('=') == TextView::npos && section.find(']') == TextView::npos &&
         isFoundAsWritten(section) && isFoundAsWritten(key) && !key.starts_with('[') &&
         !key.starts_with(';');
}

Text WithProfileValue(TextView contents, TextView section, TextView key, TextView value) {
  const std::vector<Line> lines = ParseLines(contents);
  const TextView lineBreak = LineBreakOf(contents);
  const Text entryLine = Text(key) + "=" + Text(value) + Text(lineBreak);

  const std::optional<SectionSpan> span = FindSection(lines, section);
  if (!span) {
    Text addition;
    const bool needsSeparator = !lines.empty() && !IsBlankLine(contents, lines.back());
    if (needsSeparator) addition += lineBreak;
    addition += "[" + Text(section) + "]" + Text(lineBreak) + entryLine;
    return InsertLinesAt(contents, contents.size(), addition, lineBreak);
  }

  if (const std::optional<std::size_t> entry = FindEntry(lines, *span, key)) {
    const Line& line = lines[*entry];
    return Text(contents.substr(0, line.valueStart)) + Text(value) +
           Text(contents.substr(line.bodyEnd));
  }

  // After the section's last line that is neither blank nor a comment, so that blank lines
  // and comments leading into the next section stay in front of it.
  std::size_t last = span->header;
  for (std::size_t index = span->header + 1; index < span->end; ++index) {
    if (!IsBlankLine(contents, lines[index]) && !IsComment(contents, lines[index])) last = index;
  }
  return InsertLinesAt(contents, lines[last].end, entryLine, lineBreak);
}

}  // namespace tavelnor
