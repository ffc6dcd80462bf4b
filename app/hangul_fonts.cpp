#include "app/hangul_fonts.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/hangul_font_lists.h"
#include "app/help_and_about.h"
#include "core/error_kinds.h"
#include "core/messages.h"
#include "document/notice.h"
#include "document/unexpected_error.h"

namespace tavelnor {
namespace {

constexpr std::string_view VerticalWritingMark = "@";

constexpr std::array<std::string_view, FontKindCount> FontDialogTitles = {
    messages::FontDialogTitleShiftKs, messages::FontDialogTitleKs, messages::FontDialogTitleOther};

bool IsAcceptedFont(int kind, std::string_view name) {
  if (kind == FontKindShiftKs) return BelongsToFontList(KwFontList, name);
  if (kind == FontKindKs) return BelongsToFontList(KsFontList, name);
  return true;
}

void ShowFontRefused(Editor& editor, int kind, std::string_view name) {
  Text text;
  text += messages::FontRefusedBegin;
  text += name;
  text += messages::FontRefusedEnd;
  text += CrLf;
  text += CrLf;
  text += FontListForDisplay(static_cast<FontKind>(kind));
  text += CrLf;
  text += CrLf;
  text += messages::FontChooseOne;
  text += CrLf;
  ShowNotice(editor, text, MessageIcon::Exclamation);
}

// Shows the font dialog until the user chooses a font the kind accepts; a refused choice is
// reported and the dialog opens again as the user left it. A cancel throws.
FontAttributes ChooseFont(Editor& editor, int kind) {
  FontDialogRequest request{.title = std::string(FontDialogTitles[kind]),
                            .preset = editor.platform.textBox.Font(),
                            .screenFontsOnly = true,
                            .showEffects = true,
                            .showHelpButton = true,
                            .refuseUninstalledNames = true,
                            .helpTopic = FontSelectHelpTopic};
  request.preset.name = editor.state.FontNames[kind];
  for (;;) {
    const FontAttributes chosen = editor.platform.dialogs.ShowFontDialog(request);
    if (IsAcceptedFont(kind, chosen.name)) return chosen;
    ShowFontRefused(editor, kind, chosen.name);
    request.preset = chosen;
  }
}

}  // namespace

void CheckHangulFonts(Editor& editor) {
  std::array<std::string, FontKindCount>& fontNames = editor.state.FontNames;
  std::array<std::vector<std::string>, FontKindCount> found;  // in the platform's order
  std::array<bool, FontKindCount> storedNameFound{};
  std::vector<std::string>& allFonts = found[FontKindOther];

  for (const InstalledFont& font : editor.platform.screen.InstalledFonts()) {
    std::string_view name = font.name;
    if (name.starts_with(VerticalWritingMark)) name.remove_prefix(VerticalWritingMark.size());
    if (std::ranges::find(allFonts, name) != allFonts.end()) continue;
    for (const int kind : {FontKindOther, FontKindShiftKs, FontKindKs}) {
      if (!IsAcceptedFont(kind, name)) continue;
      found[kind].emplace_back(name);
      if (name == fontNames[kind]) storedNameFound[kind] = true;
    }
  }

  for (int kind = 0; kind < FontKindCount; ++kind) {
    if (storedNameFound[kind]) continue;
    fontNames[kind] = found[kind].empty() ? std::string() : found[kind].front();
  }
}

void mnuFontSelect_Click(Editor& editor, int index) {
  try {
    FontAttributes chosen = ChooseFont(editor, index);
    editor.state.FontNames[index] = chosen.name;
    // Size, styles and colour are shared by all kinds; the name shown stays that of CurrentCode.
    if (editor.state.CurrentCode != index) chosen.name = editor.platform.textBox.Font().name;
    editor.platform.textBox.SetFont(chosen);
  } catch (const std::exception&) {
    const int number = CurrentErrorNumber();
    if (number == ErrDialogCancelled) return;
    UnexpectedError(editor, messages::PlaceFontSelect, number);
  }
}

}  // namespace tavelnor
