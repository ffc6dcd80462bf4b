#pragma once
// How the document reads to other programs: the selection on the clipboard, the whole text in a
// UTF-8 file.
#include "core/korean/readable_text.h"
#include "document/editor_state.h"

namespace tavelnor {

// The selection, from the shift state that the text before it leaves, with LF line ends.
TextReading SelectionReading(const Editor& editor);

// The whole document, each line end as it is held, so that the text opens again as the same
// document.
TextReading WholeDocumentReading(const Editor& editor);

}  // namespace tavelnor
