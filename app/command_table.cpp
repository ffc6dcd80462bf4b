/*
 * Holds the menus as constant tables and answers lookups in them. Each row pairs a control name
 * and index with a handler, so a click can be turned into a call by finding its row and passing it
 * to RunMenuCommand. The context menu borrows rows of the edit table by address instead of
 * repeating them. The tables live for the whole run and are never written, so the spans and
 * pointers handed out stay valid; they show only the starting state, not later checks or enabling.
 */
#include "app/command_table.h"

#include "app/hangul_fonts.h"
#include "app/help_and_about.h"
#include "app/start_up.h"
#include "document/code_change_command.h"
#include "document/document_state.h"
#include "document/edit_commands.h"
#include "document/menu_controls.h"
#include "document/open_file.h"
#include "document/paste.h"
#include "document/gateway_paste_commands.h"
#include "document/save_file.h"

namespace tavelnor {
namespace {

// The empty caption is what IsSeparator tests, and the null command makes running a separator a
// no-op. The control name still has to be given, so that each separator can be told from the
// others.
constexpr MenuItem Separator(std::string_view control) {
  return {"", control, 0, "", true, false, nullptr};
}

// The items of the code and the font control arrays: each code's item sits at its index and runs
// the handler with that code.
template <DocumentCode Code>
void ChangeCodeTo(Editor& editor) {
  ChangeCode(editor, Code);
}

// Index and handler both come from the one template argument, so they cannot disagree about the
// code. The code is a template argument because MenuCommand is a plain function pointer, which has
// no room for a captured value.
template <DocumentCode Code>
constexpr MenuItem CodeItem(std::string_view caption, std::string_view shortcut) {
  return {caption, MenuCodeChange, MenuIndexOf(Code), shortcut, true, true, ChangeCodeTo<Code>};
}

template <DocumentCode Code>
void SelectFontOf(Editor& editor) {
  SelectFont(editor, Code);
}

template <DocumentCode Code>
constexpr MenuItem FontItem(std::string_view caption) {
  // Unlike the code items these carry no check mark: choosing a font is an action, while the
  // current code is a state the menu shows.
  return {caption, MenuFontSelect, MenuIndexOf(Code), "", true, false, SelectFontOf<Code>};
}

// Two rows share "mnuFileOpen" and differ only by index: 0 opens a file, 1 inserts one at the
// cursor. The pair of name and index must stay unique, since FindMenuItem stops at the first
// match.
constexpr MenuItem FileItems[] = {
    {"新規作成(&N)", "mnuNew", 0, "", true, false, NewDocument},
    {"開く(&O)...", "mnuFileOpen", 0, "", true, false, OpenFile},
    {"カーソル位置へ読み込む(&I)...", "mnuFileOpen", 1, "", true, false, InsertFileAtCursor},
    {"上書き保存(&S)", "mnuFileSave", 0, "", true, false, SaveFile},
    {"名前を付けて保存(&A)...", "mnuFileSaveAs", 0, "", true, false, SaveFileAs},
    Separator("mnuSeparater2"),
    {"終了(&X)", "mnuEnd", 0, "", true, false, Exit},
};

// ContextItems refers to these rows by position, so a row inserted or moved among the first six
// changes the context menu too.
constexpr MenuItem EditItems[] = {
    {"切りとり(&T)", "mnuCut", 0, "Ctrl+X", true, false, Cut},
    {"コピー(&C)", "mnuCopy", 0, "Ctrl+C", true, false, Copy},
    {"貼り付け(&P)", "mnuPaste", 0, "Ctrl+V", true, false, Paste},
    {"削除(&D)", "mnuDelete", 0, "", true, false, Delete},
    Separator("mnuSeparater1"),
    {"すべてを選択(&A)", "mnuAllSelect", 0, "Ctrl+A", true, false, SelectAll},
    {"引用符挿入(&I)", "mnuInyoufu", 0, "", true, false, InsertQuoteMarks},
};

// Stands outside the tables of the menu bar, so FindMenuItem("mnuUndo", 0) gives nullptr; this row
// is reached through ContextMenu.
constexpr MenuItem UndoItem = {"元に戻す(&U)", "mnuUndo", 0, "Ctrl+Z", true, false, Undo};
constexpr MenuItem ContextSeparator = Separator("mnuContextSeparater");

// Positions 0 to 5 of EditItems are Cut, Copy, Paste, Delete, the separator and Select All;
// position 6, the quote mark command, is left out.
constexpr const MenuItem* ContextItems[] = {
    &UndoItem,     &ContextSeparator, &EditItems[0], &EditItems[1],
    &EditItems[2], &EditItems[3],     &EditItems[4], &EditItems[5],
};

// Ctrl+S belongs to KS Code here, which is why the save item of the file menu shows no shortcut.
constexpr MenuItem CodeItems[] = {
    CodeItem<DocumentCode::ShiftKs>("Shift-KS(&W)", "Ctrl+W"),
    CodeItem<DocumentCode::Ks>("KS Code(&S)", "Ctrl+S"),
    CodeItem<DocumentCode::Iso2022Kr>("iso-2022-kr(&I)", "Ctrl+I"),
};

// Base64, BinHex and uudecode are shown but never enabled and have no function.
constexpr MenuItem SpecialConvertItems[] = {
    {"Base64(&B)", "mnuBase64", 0, "Ctrl+B", false, false, nullptr},
    {"BinHex(&H)", "mnuBinHex", 0, "Ctrl+H", false, false, nullptr},
    {"Quoted Printable(&Q)", "mnuQP", 0, "Ctrl+Q", true, false, PasteQuotedPrintable},
    {"uudecode(&U)", "mnuUUdecode", 0, "Ctrl+U", false, false, nullptr},
    Separator("mnuSeparater4"),
    {"7bit(&T)", "mnu7bit", 0, "Ctrl+T", true, false, PasteSevenBit},
    {"Eudora(&U)", "mnuEudora", 0, "Ctrl+E", true, false, PasteEudora},
    {"NIFTY GateWay(&G)", "mnuNIFTY", 0, "Ctrl+G", true, false, PasteNifty},
    Separator("mnuSeparater5"),
    {"Shift-JIS(&J)", "mnuShiftJIS", 0, "Ctrl+J", true, false, PasteShiftJis},
};

constexpr MenuItem FontItems[] = {
    FontItem<DocumentCode::ShiftKs>("Shift-KSフォント(&W)..."),
    FontItem<DocumentCode::Ks>("KSフォント(&S)..."),
    FontItem<DocumentCode::Iso2022Kr>("その他のフォント(&O)..."),
};

constexpr MenuItem HelpItems[] = {
    {"目次(&C)", "mnuHelpIndex", 0, "", true, false, ShowHelpContents},
    {"ヘルプの使い方(&H)", "mnuHelponHelp", 0, "", true, false, ShowHelpOnHelp},
    Separator("mnuSeparater3"),
    {"バージョン情報(&A)...", "mnuVersion", 0, "", true, false, ShowAbout},
};

// The order of the rows is the order of the menu bar. Each row views its item array without
// copying it, so an item added to an array appears here with no further change.
constexpr TopMenu Menus[] = {
    {"ファイル(&F)", "mnuFile", FileItems},
    {"編集(&E)", "mnuEdit", EditItems},
    {"文字コード(&C)", "mnuCode", CodeItems},
    {"特殊変換(&S)", "mnuSpecialConvert", SpecialConvertItems},
    {"フォント(&O)", "mnuFont", FontItems},
    {"ヘルプ(&H)", "mnuHelp", HelpItems},
};

}  // namespace

std::span<const TopMenu> MenuBar() { return Menus; }

std::span<const MenuItem* const> ContextMenu() { return ContextItems; }

// Both parts must match: ("mnuFileOpen", 1) passes over the row with index 0 and returns the
// insert command. Only the menus of the bar are searched.
const MenuItem* FindMenuItem(std::string_view control, int index) {
  for (const TopMenu& menu : Menus) {
    for (const MenuItem& item : menu.items) {
      if (item.control == control && item.index == index) return &item;
    }
  }
  return nullptr;
}

void RunMenuCommand(Editor& editor, const MenuItem& item) {
  if (item.command != nullptr) item.command(editor);
}

}  // namespace tavelnor
