#pragma once
// The file dialogs' filter text ("description|patterns|description|patterns...", patterns
// separated by ";") as Qt name filters. The patterns match as the filter's writer meant them on
// a system with case-blind names: "*.TXT" also finds "notes.txt", and "*.*" finds every file,
// with or without a dot.
#include <QStringList>
#include <string_view>

namespace tavelnor {

QStringList ToQtNameFilters(std::string_view filter);

}  // namespace tavelnor
