#pragma once
// The editor's end of the road of every incoming text (a paste, an opened or inserted file).
#include <cstddef>

#include "core/text/text.h"
#include "document/editor_state.h"
#include "platform/text_box.h"

namespace tavelnor {

// The most bytes a clipboard text or a document file may hold to enter the text box: the box's
// own capacity.
inline constexpr std::size_t IncomingTextLimit = TextBoxCapacity;

// Converts `text` by ConversionMode into CurrentCode and places it: in place of the selection
// when `intoSelection`, else as the whole text. A text placed into a document whose line ends
// are all LF brings its line breaks as LF. Text the road refuses (not 7-bit, not Quoted
// Printable) is reported and nothing is placed. Errors pass to the caller with the text box
// unchanged; the busy pointer shows while it runs. Characters of Unicode text that became "?"
// (`unfitBefore` of them on the way to `text`, and any of UTF-8 text on the road) are reported
// once, after the text is placed, and so is a text placed as Shift-KS that is plainly Japanese.
//
// Gives the form its file keeps: UTF-8 for a text that entered as Unicode, else the document's
// code.
FileForm ConvertIncomingText(Editor& editor, Text text, bool intoSelection,
                                 std::size_t unfitBefore = 0);

}  // namespace tavelnor
