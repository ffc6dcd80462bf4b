/*
 * Describes how the held bytes are to be read as text, for the selection or the whole document.
 */
#include "document/readable_document.h"

namespace tavelnor {

TextReading SelectionReading(const Editor& editor) {
  const TextBox& box = editor.platform.textBox;
  // Only ISO-2022-KR needs the preceding text examined; for other codes the && below skips that
  // work.
  const bool iso = editor.state.CurrentCode == DocumentCode::Iso2022Kr;
  return {.charset = box.Charset(),
          .iso2022Kr = iso,
          .shiftedAtStart = iso && EndsInsideIsoSection(box.TextBeforeSelection()),
          .lineEnds = ReadLineEnds::AsLf};
}

TextReading WholeDocumentReading(const Editor& editor) {
  return {.charset = editor.platform.textBox.Charset(),
          .iso2022Kr = editor.state.CurrentCode == DocumentCode::Iso2022Kr,
          .shiftedAtStart = false,
          .lineEnds = ReadLineEnds::AsHeld};
}

}  // namespace tavelnor
