#pragma once
// The document's changed flag and the question that protects unsaved text.
#include "document/editor_state.h"

namespace tavelnor {

// What ConfirmSave and SaveDocumentAs tell their caller: go on with its operation, or abandon it.
enum class SaveAnswer { Proceed, Cancel };

// Asks whether to save a changed document before it is discarded. Cancel when the caller must
// abandon its operation.
SaveAnswer ConfirmSave(Editor& editor);

// Makes the document an empty, unchanged, untitled one, caption included.
void BecomeEmptyUntitled(Editor& editor);

// New document: after ConfirmSave, an empty untitled document.
void NewDocument(Editor& editor);

}  // namespace tavelnor
