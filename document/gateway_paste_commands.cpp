#include "document/gateway_paste_commands.h"

#include <string_view>

#include "core/document_code.h"
#include "document/paste.h"

namespace tavelnor {
namespace {

// Runs Paste with `mode` as ConversionMode; the mode never outlives the paste.
void PasteThrough(Editor& editor, std::string_view mode) {
  struct ModeReset {
    std::string& mode;
    ~ModeReset() { mode = ModeNone; }
  } reset{editor.state.ConversionMode};
  editor.state.ConversionMode = mode;
  mnuPaste_Click(editor);
}

}  // namespace

void mnuQP_Click(Editor& editor) { PasteThrough(editor, ModeQuotedPrintable); }
void mnu7bit_Click(Editor& editor) { PasteThrough(editor, ModeSevenBit); }
void mnuEudora_Click(Editor& editor) { PasteThrough(editor, ModeEudora); }
void mnuNIFTY_Click(Editor& editor) { PasteThrough(editor, ModeNifty); }
void mnuShiftJIS_Click(Editor& editor) { PasteThrough(editor, ModeShiftJis); }

}  // namespace tavelnor
