#pragma once
// A Qt text document counts positions in UTF-16 code units, one for each line break; the text
// box counts units, one code point each. These translate between the two.
#include <QTextDocument>
#include <cstddef>

namespace tavelnor {

// The document position where unit `unit` starts; past the end gives the end.
int PositionOfUnit(const QTextDocument& document, std::size_t unit);
std::size_t UnitOfPosition(const QTextDocument& document, int position);
std::size_t UnitCount(const QTextDocument& document);

}  // namespace tavelnor
