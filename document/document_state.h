#pragma once
// The document's changed flag and the question that protects unsaved text.
#include <string>
#include <string_view>

#include "document/editor_state.h"

namespace tavelnor {

// What ConfirmSave and SaveDocumentAs return when the caller must abandon its operation.
inline constexpr std::string_view ResultCancel = "Cancel";

// Asks whether to save a changed document before it is discarded. Returns "Cancel" when the
// caller must abandon its operation, else the empty text.
std::string ConfirmSave(Editor& editor);

// Makes the document an empty, unchanged, untitled one, caption included.
void BecomeEmptyUntitled(Editor& editor);

// New document: after ConfirmSave, an empty untitled document.
void mnuNew_Click(Editor& editor);

}  // namespace tavelnor
