#pragma once
// The recovery copy of a changed document, and the offer at start of what runs that did not end
// left behind.
#include <optional>

#include "document/editor_state.h"

namespace tavelnor {

// The copy to keep of a document holding `text`: one holding changes nobody saved (a named
// document marked changed, an untitled one holding text); nothing for any other.
std::optional<RecoveryCopy> RecoveryCopyOf(const SharedState& state, TextView text);

// Brings this run's copy up to date with the document: kept while it holds unsaved changes,
// removed once it holds none.
void KeepRecoveryCopy(Editor& editor);

// Offers, one by one, each copy a run that did not end left behind and each temporary file of
// a save cut short: restored into a new untitled document (Yes), discarded (No), or kept for the
// next start (Cancel).
void OfferLeftRecoveryCopies(Editor& editor);

}  // namespace tavelnor
