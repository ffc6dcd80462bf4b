/*
 * Translates between UTF-16 document positions and code point units by walking the blocks from the
 * start, so the cost grows with the length of the document. A line break counts one on both sides;
 * only surrogate pairs make the two differ.
 */
#include "platform/qt/document_units.h"

#include <QTextBlock>

namespace tavelnor {
namespace {

std::size_t CodePoints(QStringView text) {
  std::size_t count = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++count) {
    // A pair is one code point; a lone surrogate counts as one by itself.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return count;
}

// The UTF-16 offset in `text` where code point `unit` starts.
int OffsetOfCodePoint(QStringView text, std::size_t unit) {
  qsizetype i = 0;
  for (; unit > 0 && i < text.size(); --unit, ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  return static_cast<int>(i);
}

}  // namespace

int PositionOfUnit(const QTextDocument& document, std::size_t unit) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const std::size_t units = CodePoints(text);
    if (unit <= units) return block.position() + OffsetOfCodePoint(text, unit);
    if (!block.next().isValid()) break;
    // If the first line is a surrogate pair and a letter, it has 2 units, so unit 3 becomes unit 0
    // of the second block, at position 4.
    unit -= units + 1;  // the block's text and its line break
  }
  // characterCount includes the final block's separator, so the last position is one less.
  return document.characterCount() - 1;
}

std::size_t UnitOfPosition(const QTextDocument& document, int position) {
  std::size_t units = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (position <= block.position() + text.size()) {
      // A position inside a pair counts the whole pair as passed.
      return units + CodePoints(QStringView(text).left(std::max(0, position - block.position())));
    }
    units += CodePoints(text) + (block.next().isValid() ? 1 : 0);
  }
  return units;
}

std::size_t UnitCount(const QTextDocument& document) {
  return UnitOfPosition(document, document.characterCount() - 1);
}

}  // namespace tavelnor
