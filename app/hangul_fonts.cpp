/*
 * Settles which font name each document code uses, at start from the installed fonts and later
 * from the font dialog. Both paths judge a name by IsAcceptedFont and leave the result in the
 * editor's FontNames, which holds one name per code. The text box shows one font at a time, so a
 * font chosen for a code other than the current one changes the stored name but not the name on
 * display.
 */
#include "app/hangul_fonts.h"

#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/hangul_font_lists.h"
#include "app/help_and_about.h"
#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "document/notice.h"
#include "document/unexpected_error.h"

namespace tavelnor {
namespace {

constexpr std::string_view VerticalWritingMark = "@";

constexpr PerDocumentCode<std::string_view> FontDialogTitles = {
    messages::FontDialogTitleShiftKs, messages::FontDialogTitleKs, messages::FontDialogTitleOther};

// The two Hangul codes accept only names on their lists, so an empty name fails for them but
// passes for ISO-2022-KR.
bool IsAcceptedFont(DocumentCode code, std::string_view name) {
  switch (code) {
    case DocumentCode::ShiftKs: return BelongsToFontList(KwFontList, name);
    case DocumentCode::Ks: return BelongsToFontList(KsFontList, name);
    case DocumentCode::Iso2022Kr: return true;  // the font for any other text
  }
  return true;
}

void ShowFontRefused(Editor& editor, DocumentCode code, std::string_view name) {
  Text text;
  text += messages::FontRefusedBegin;
  text += name;
  text += messages::FontRefusedEnd;
  text += CrLf;
  text += CrLf;
  text += FontListForDisplay(code);
  text += CrLf;
  text += CrLf;
  text += messages::FontChooseOne;
  text += CrLf;
  ShowNotice(editor, text, MessageIcon::Exclamation);
}

// Shows the font dialog until the user chooses a font the code accepts; a refused choice is
// reported and the dialog opens again as the user left it. A cancel throws.
FontAttributes ChooseFont(Editor& editor, DocumentCode code) {
  // The preset takes size, styles and colour from the text box, but its name is then replaced by
  // the one stored for this code, which may differ from the font on display.
  FontDialogRequest request{.title = std::string(FontDialogTitles[code]),
                            .preset = editor.platform.textBox.Font(),
                            .screenFontsOnly = true,
                            .showEffects = true,
                            .showHelpButton = true,
                            .refuseUninstalledNames = true,
                            .helpTopic = FontSelectHelpTopic};
  request.preset.name = editor.state.FontNames[code];
  for (;;) {
    const FontAttributes chosen = editor.platform.dialogs.ShowFontDialog(request);
    if (IsAcceptedFont(code, chosen.name)) return chosen;
    ShowFontRefused(editor, code, chosen.name);
    request.preset = chosen;
  }
}

}  // namespace

// Works in two passes: the first gathers the accepted fonts per code and notes which stored names
// turn up, the second replaces the others. Stored names are not touched until the first pass ends,
// because it compares against them.
void CheckHangulFonts(Editor& editor) {
  PerDocumentCode<std::string>& fontNames = editor.state.FontNames;
  PerDocumentCode<std::vector<std::string>> found;  // in the platform's order
  PerDocumentCode<bool> storedNameFound{};
  // The font for other text accepts every font.
  std::vector<std::string>& allFonts = found[DocumentCode::Iso2022Kr];

  for (const InstalledFont& font : editor.platform.screen.InstalledFonts()) {
    std::string_view name = font.name;
    // A font and its vertical form count as one: "@Gulim" becomes "Gulim", so no stored name
    // begins with the mark.
    if (name.starts_with(VerticalWritingMark)) name.remove_prefix(VerticalWritingMark.size());
    // Since the list for ISO-2022-KR takes in every name, it also serves as the record of names
    // already seen. "Gulim" after "@Gulim" is skipped here and enters no list twice.
    if (std::ranges::find(allFonts, name) != allFonts.end()) continue;
    for (const DocumentCode code : AllDocumentCodes) {
      if (!IsAcceptedFont(code, name)) continue;
      found[code].emplace_back(name);
      if (name == fontNames[code]) storedNameFound[code] = true;
    }
  }

  for (const DocumentCode code : AllDocumentCodes) {
    if (storedNameFound[code]) continue;
    // The first match in the platform's order wins. An empty name tells the caller that the code
    // has no usable font.
    fontNames[code] = found[code].empty() ? std::string() : found[code].front();
  }
}

void SelectFont(Editor& editor, DocumentCode code) {
  try {
    FontAttributes chosen = ChooseFont(editor, code);
    // Stored before the name is swapped below, so the code keeps the font the user picked. With KS
    // Code current and a Shift-KS font chosen, the box takes the new size and styles but keeps its
    // KS name.
    editor.state.FontNames[code] = chosen.name;
    // Size, styles and colour are shared by all codes; the name shown stays that of CurrentCode.
    if (editor.state.CurrentCode != code) chosen.name = editor.platform.textBox.Font().name;
    editor.platform.textBox.SetFont(chosen);
  } catch (const std::exception&) {
    const int number = CurrentErrorNumber();
    // A cancel arrives as an exception from the dialog, before anything was stored, so leaving
    // quietly keeps the old font.
    if (number == ErrDialogCancelled) return;
    UnexpectedError(editor, messages::PlaceFontSelect, number);
  }
}

}  // namespace tavelnor
