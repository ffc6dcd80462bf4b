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
#include "document/save_file.h"
#include "document/gateway_paste_commands.h"

namespace tavelnor {
namespace {

// Adapts a command of a single menu item to the form every menu command takes.
template <void (*Command)(Editor&)>
void Unindexed(Editor& editor, int) {
  Command(editor);
}

constexpr MenuItem Separator(std::string_view control) {
  return {"", control, 0, "", true, false, nullptr};
}

constexpr MenuItem FileItems[] = {
    {"新規作成(&N)", "mnuNew", 0, "", true, false, Unindexed<mnuNew_Click>},
    {"開く(&O)...", "mnuFileOpen", 0, "", true, false, mnuFileOpen_Click},
    {"カーソル位置へ読み込む(&I)...", "mnuFileOpen", 1, "", true, false, mnuFileOpen_Click},
    {"上書き保存(&S)", "mnuFileSave", 0, "", true, false, Unindexed<mnuFileSave_Click>},
    {"名前を付けて保存(&A)...", "mnuFileSaveAs", 0, "", true, false,
     Unindexed<mnuFileSaveAs_Click>},
    Separator("mnuSeparater2"),
    {"終了(&X)", "mnuEnd", 0, "", true, false, Unindexed<mnuEnd_Click>},
};

constexpr MenuItem EditItems[] = {
    {"切りとり(&T)", "mnuCut", 0, "Ctrl+X", true, false, Unindexed<mnuCut_Click>},
    {"コピー(&C)", "mnuCopy", 0, "Ctrl+C", true, false, Unindexed<mnuCopy_Click>},
    {"貼り付け(&P)", "mnuPaste", 0, "Ctrl+V", true, false, Unindexed<mnuPaste_Click>},
    {"削除(&D)", "mnuDelete", 0, "", true, false, Unindexed<mnuDelete_Click>},
    Separator("mnuSeparater1"),
    {"すべてを選択(&A)", "mnuAllSelect", 0, "Ctrl+A", true, false, Unindexed<mnuAllSelect_Click>},
    {"引用符挿入(&I)", "mnuInyoufu", 0, "", true, false, Unindexed<mnuInyoufu_Click>},
};

constexpr MenuItem CodeItems[] = {
    {"Shift-KS(&W)", MenuCodeChange, 0, "Ctrl+W", true, true, mnuCodeChange_Click},
    {"KS Code(&S)", MenuCodeChange, 1, "Ctrl+S", true, true, mnuCodeChange_Click},
    {"iso-2022-kr(&I)", MenuCodeChange, 2, "Ctrl+I", true, true, mnuCodeChange_Click},
};

// Base64, BinHex and uudecode are shown but never enabled and have no function.
constexpr MenuItem SpecialConvertItems[] = {
    {"Base64(&B)", "mnuBase64", 0, "Ctrl+B", false, false, nullptr},
    {"BinHex(&H)", "mnuBinHex", 0, "Ctrl+H", false, false, nullptr},
    {"Quoted Printable(&Q)", "mnuQP", 0, "Ctrl+Q", true, false, Unindexed<mnuQP_Click>},
    {"uudecode(&U)", "mnuUUdecode", 0, "Ctrl+U", false, false, nullptr},
    Separator("mnuSeparater4"),
    {"7bit(&T)", "mnu7bit", 0, "Ctrl+T", true, false, Unindexed<mnu7bit_Click>},
    {"Eudora(&U)", "mnuEudora", 0, "Ctrl+E", true, false, Unindexed<mnuEudora_Click>},
    {"NIFTY GateWay(&G)", "mnuNIFTY", 0, "Ctrl+G", true, false, Unindexed<mnuNIFTY_Click>},
    Separator("mnuSeparater5"),
    {"Shift-JIS(&J)", "mnuShiftJIS", 0, "Ctrl+J", true, false, Unindexed<mnuShiftJIS_Click>},
};

constexpr MenuItem FontItems[] = {
    {"Shift-KSフォント(&W)...", MenuFontSelect, 0, "", true, false, mnuFontSelect_Click},
    {"KSフォント(&S)...", MenuFontSelect, 1, "", true, false, mnuFontSelect_Click},
    {"その他のフォント(&O)...", MenuFontSelect, 2, "", true, false, mnuFontSelect_Click},
};

constexpr MenuItem HelpItems[] = {
    {"目次(&C)", "mnuHelpIndex", 0, "", true, false, Unindexed<mnuHelpIndex_Click>},
    {"ヘルプの使い方(&H)", "mnuHelponHelp", 0, "", true, false, Unindexed<mnuHelponHelp_Click>},
    Separator("mnuSeparater3"),
    {"バージョン情報(&A)...", "mnuVersion", 0, "", true, false, Unindexed<mnuVersion_Click>},
};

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

const MenuItem* FindMenuItem(std::string_view control, int index) {
  for (const TopMenu& menu : Menus) {
    for (const MenuItem& item : menu.items) {
      if (item.control == control && item.index == index) return &item;
    }
  }
  return nullptr;
}

void RunMenuCommand(Editor& editor, const MenuItem& item) {
  if (item.command != nullptr) item.command(editor, item.index);
}

}  // namespace tavelnor
