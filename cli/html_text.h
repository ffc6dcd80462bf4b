#pragma once
// The text of an HTML mail part, as a reader sees it, made by libxml2's HTML parser.
#include <string>

#include "core/text/text.h"

namespace tavelnor {

// The charset an HTML document names in its meta element; empty when it names none.
std::string HtmlDeclaredCharset(TextView html);

// The text of `html` (UTF-8) in UTF-8 lines ending in LF: each block (paragraph, heading, list
// item, table row...) a line of its own, runs of blanks one space, a link's text followed by
// its address in angle brackets, scripts, styles and the document's head left out.
Text HtmlText(TextView html);

}  // namespace tavelnor
