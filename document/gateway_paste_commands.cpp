/*
 * Runs an ordinary Paste with a special conversion chosen for that one call. The mode travels
 * through the shared ConversionMode, which ConvertIncomingText reads, and not as an argument.
 */
#include "document/gateway_paste_commands.h"

#include "core/korean/document_code.h"
#include "document/paste.h"

namespace tavelnor {
namespace {

// Runs Paste with `mode` as ConversionMode; the mode never outlives the paste.
void PasteThrough(Editor& editor, SpecialConversion mode) {
  // Holds a reference to the shared field, so its destructor resets the mode itself, on a normal
  // return and during an exception alike.
  struct ModeReset {
    SpecialConversion& mode;
    ~ModeReset() { mode = SpecialConversion::None; }
  } reset{editor.state.ConversionMode};
  editor.state.ConversionMode = mode;
  Paste(editor);
}

}  // namespace

void PasteQuotedPrintable(Editor& editor) {
  PasteThrough(editor, SpecialConversion::QuotedPrintable);
}
void PasteSevenBit(Editor& editor) { PasteThrough(editor, SpecialConversion::SevenBit); }
void PasteEudora(Editor& editor) { PasteThrough(editor, SpecialConversion::Eudora); }
void PasteNifty(Editor& editor) { PasteThrough(editor, SpecialConversion::Nifty); }
void PasteShiftJis(Editor& editor) { PasteThrough(editor, SpecialConversion::ShiftJis); }

}  // namespace tavelnor
