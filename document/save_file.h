#pragma once
// Saving: the text box's bytes as they are, with no conversion, no mark and no line break added;
// or, for a document opened from UTF-8 or saved as such, the text they read as, in UTF-8.
#include "document/document_state.h"
#include "document/editor_state.h"

namespace tavelnor {

// Asks for a name in the save dialog and writes the document there. Proceed when it was
// written, Cancel when the dialog was cancelled or the file could not be written (the failure
// is reported; the name, the changed flag and the caption stay as they were).
SaveAnswer SaveDocumentAs(Editor& editor);

// Save: writes to the current file without a dialog, in the form the document came in or was
// last saved in; an untitled document goes to Save As.
void SaveFile(Editor& editor);

// Save As.
void SaveFileAs(Editor& editor);

}  // namespace tavelnor
