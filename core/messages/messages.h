#pragma once
// Every text the system shows or prints, in one place, exactly as the user sees it (UTF-8).
// Texts that are built from pieces keep their pieces here and are joined by their users; a
// value inside a text goes in place of "{1}" (FillIn). The filter's messages, in English and
// Japanese, are in core/messages/filter_messages.h.
#include <string_view>

namespace tavelnor::messages {

// Titles.
inline constexpr std::string_view AppTitle = "Tavelnor";
inline constexpr std::string_view ErrorTitle = "エラー";
inline constexpr std::string_view AboutTitle = "バージョン情報";

// The window system's own texts: buttons, the help window, the font dialog.
inline constexpr std::string_view ButtonOk = "OK";
inline constexpr std::string_view ButtonYes = "はい(&Y)";
inline constexpr std::string_view ButtonNo = "いいえ(&N)";
inline constexpr std::string_view ButtonCancel = "キャンセル";
inline constexpr std::string_view ButtonHelp = "ヘルプ(&H)";
inline constexpr std::string_view HelpWindowTitle = "Tavelnor ヘルプ";
inline constexpr std::string_view HelpFileMissing = "ヘルプ ファイルが見つかりません: ";
inline constexpr std::string_view FontDialogName = "フォント名(&F):";
inline constexpr std::string_view FontDialogSize = "サイズ(&S):";
inline constexpr std::string_view FontDialogStyle = "スタイル";
inline constexpr std::string_view FontDialogBold = "太字(&B)";
inline constexpr std::string_view FontDialogItalic = "斜体(&I)";
inline constexpr std::string_view FontDialogEffects = "文字飾り";
inline constexpr std::string_view FontDialogStrikethrough = "取り消し線(&K)";
inline constexpr std::string_view FontDialogUnderline = "下線(&U)";
inline constexpr std::string_view FontDialogColor = "色(&C):";
inline constexpr std::string_view FontDialogSample = "サンプル";
inline constexpr std::string_view FontDialogSampleText = "AaBbあア한글";
inline constexpr std::string_view FontDialogCustomColor = "(現在の色)";
// The sixteen basic colours of the font dialog, in the order of their values there.
inline constexpr std::string_view FontDialogColorNames[16] = {
    "黒", "栗色", "緑", "オリーブ", "紺", "紫", "青緑", "灰色",
    "銀色", "赤", "黄緑", "黄", "青", "赤紫", "水色", "白"};

// Start-up.
inline constexpr std::string_view NoHangulFont = "ハングル・フォントがインストールされていません。";
inline constexpr std::string_view ProgramEnds = "プログラムを終了します。";

// Captions.
inline constexpr std::string_view CaptionUntitled = "Tavelnor - (無題)";
inline constexpr std::string_view CaptionNamedBegin = "Tavelnor - [";
inline constexpr std::string_view CaptionNamedEnd = "]";

// Confirm-save.
inline constexpr std::string_view ModifiedAskSave = "は更新されています。保存しますか？";
inline constexpr std::string_view UntitledModifiedAskSave = "(無題)は更新されています。保存しますか？";

// Opening and inserting files.
inline constexpr std::string_view FileTooLarge = "ファイルサイズが大きすぎて扱えません。";
inline constexpr std::string_view FileHoldsJapanese = "Shift-JIS の日本語文章が混ざってませんか？ 日本語は扱えません。";
inline constexpr std::string_view TextTooLong = "文章が長すぎます";
inline constexpr std::string_view DocumentFileMissing = "指定された文書ファイルがありません";

// The file dialogs of Open, Insert at cursor and Save As: description|pattern pairs.
inline constexpr std::string_view DocumentFileFilter =
    "すべてのﾌｧｲﾙ(*.*)|*.*|ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso";
// The save dialog offers each entry of DocumentFileFilter twice: first written in the
// document's code, then in UTF-8, the description after the code's name and this separator.
inline constexpr std::string_view SaveFileTypeSeparator = ": ";
inline constexpr std::string_view SaveFileTypeShiftKs = "Shift-KS";
inline constexpr std::string_view SaveFileTypeKs = "KS Code";
inline constexpr std::string_view SaveFileTypeIso2022Kr = "iso-2022-kr";
inline constexpr std::string_view SaveFileTypeUtf8 = "UTF-8";
// A document saved in UTF-8 that held units with no Unicode mapping:
// Utf8ReplacedBegin + count + Utf8ReplacedEnd.
inline constexpr std::string_view Utf8ReplacedBegin = "Unicode にない文字が ";
inline constexpr std::string_view Utf8ReplacedEnd =
    " 文字あったので、UTF-8 のファイルでは「�」(U+FFFD) に置き換えました。";

// A save that could not be completed: SaveFailedBegin + path + SaveFailedEnd + CrLf CrLf +
// the system's reason. The previous file is left as it was.
inline constexpr std::string_view SaveFailedBegin = "「";
inline constexpr std::string_view SaveFailedEnd = "」に保存できませんでした。";
// A file written in place whose write failed midway: after the failure message and CrLf CrLf,
// SaveDamagedBegin + path + SaveDamagedMiddle + where the whole new text is + SaveDamagedEnd.
inline constexpr std::string_view SaveDamagedBegin = "ディスク上の「";
inline constexpr std::string_view SaveDamagedMiddle = "」は書きかけのまま壊れています。新しい文章の全体は「";
inline constexpr std::string_view SaveDamagedEnd = "」に保存してあります。";
// Save to a name that no longer names the file opened or last saved there:
// FileChangedOnDiskBegin + path + FileChangedOnDiskEnd, Yes and No, No the default.
inline constexpr std::string_view FileChangedOnDiskBegin = "「";
inline constexpr std::string_view FileChangedOnDiskEnd =
    "」は、開いた後か前回保存した後に、ほかのプログラムによって書き換えられたか、置き換えられたか、"
    "削除されています。\r\n\r\nこのまま上書きして保存しますか？";
// The system's reason: the step that failed, " ", the path, ": " and the system's error text.
inline constexpr std::string_view ReplaceCannotCreate = "cannot create a file in the folder of";
inline constexpr std::string_view ReplaceCannotWrite = "cannot write";
inline constexpr std::string_view ReplaceCannotRename = "cannot replace";
inline constexpr std::string_view ReplaceCannotKeepCopy = "cannot keep the new text apart before writing";
inline constexpr std::string_view ReplaceCannotReserve = "no room on the disk for";

// At start, for each copy a run that did not end left behind: RecoveryCopyBegin (or, for the
// temporary file of a save cut short, RecoveryCutShortSaveBegin) + the document's path (or
// RecoveryUntitled) + RecoveryMiddle + the copy's path + RecoveryEnd; Yes, No and Cancel.
inline constexpr std::string_view RecoveryCopyBegin = "前回、正常に終了しなかったときの「";
inline constexpr std::string_view RecoveryCutShortSaveBegin = "前回、保存の途中で終了したときの「";
inline constexpr std::string_view RecoveryUntitled = "(無題)";
inline constexpr std::string_view RecoveryMiddle = "」の文章が残っています。\r\n（";
inline constexpr std::string_view RecoveryEnd =
    "）\r\n\r\n新しい無題の文書に復元しますか？\r\n\r\n"
    "「はい」で復元し、「いいえ」で破棄します。「キャンセル」ではそのまま残し、次の起動時にまた尋ねます。";

// Drag and drop.
inline constexpr std::string_view DropOneFileOnly = "Drag & Drop できるのは１ファイルのみです";

// A numbered error, its number in place of {1}.
inline constexpr std::string_view ErrorOccurred = "エラーが発生しました（エラー番号 {1}）";

// Unexpected error: the pieces in order, Place and number between Request and RequestEnd.
inline constexpr std::string_view UnexpectedErrorHead = "作者が予期しなかったエラーです。";
inline constexpr std::string_view UnexpectedErrorRequest =
    "どのような状況でエラーが発生したかと、次の数字を作者までお知らせ下さい。→「";
inline constexpr std::string_view UnexpectedErrorRequestEnd = "」";
inline constexpr std::string_view UnexpectedErrorSaveAndEnd = "表示されている文章を保存して終了します";
// The places the unexpected-error message names, one for each command that calls it.
inline constexpr std::string_view PlaceFileOpen = "File Open";
inline constexpr std::string_view PlaceMenuFileOpen = "menu File Open";
inline constexpr std::string_view PlaceCodeChange = "Code Change";
inline constexpr std::string_view PlaceFontSelect = "FontSelect";

// Paste.
inline constexpr std::string_view PasteTooLong = "貼り付ける文章が長すぎます";
inline constexpr std::string_view PasteNoMoreRoom = "これ以上貼り付けることはできません";
inline constexpr std::string_view PasteJapaneseMixed = "Shift-JIS の日本語文章が混ざってませんか？";
inline constexpr std::string_view PasteUseShiftJis =
    "　日本語を貼り付ける場合は、「特殊変換」メニューの「Shift-JIS」を使って下さい。";
// After a text placed as Shift-KS that is plainly Japanese: JapaneseTextNoticed + CrLf +
// PasteUseShiftJis.
inline constexpr std::string_view JapaneseTextNoticed = "この文章は Shift-JIS の日本語文章のようです。";

// The conversion road.
inline constexpr std::string_view NotSevenBit = "この文章は、7bit ではありません。";
inline constexpr std::string_view NotQuotedPrintable = "この文章は、Quoted Printable ではありません。";
inline constexpr std::string_view AssumeHangulOnlyQuestion = "全角文字はハングルだけと想定しますか？";
inline constexpr std::string_view UnconvertibleCharacters =
    "変換できない文字があります。\r\n変換できなかった文字は <NA> と表示します。";
// The Shift-JIS conversion: a double-byte character that the table has no pair for and that no
// Korean code holds, {1} its two bytes in hex, {2} its line, {3} its column; then CrLf and the
// advice.
inline constexpr std::string_view LeftOverPair =
    "変換表にない文字 {1} が {2} 行目の {3} 文字目にあるため、変換できませんでした。";
inline constexpr std::string_view LeftOverPairAdvice =
    "この文字を取り除くか、conv.dat にこの文字の行を加えて下さい。";
// Unicode text (UTF-8, another program's clipboard text) that the code it became lacks
// characters of, their count in place of {1}.
inline constexpr std::string_view UnfitCharacters =
    "変換できない文字が {1} 文字あったので、「?」に置き換えました。";

// Code Change.
inline constexpr std::string_view TextTooLongToConvert = "文章が長すぎて変換できません。";
inline constexpr std::string_view TextNotInOldCode =
    "文章に元の文字コードにないバイトがあるため、変換しませんでした。";

// Fonts: FontRefusedBegin + name + FontRefusedEnd + CrLf CrLf + list + CrLf CrLf + FontChooseOne + CrLf.
inline constexpr std::string_view FontDialogTitleShiftKs = "Shift-KSフォントの指定";
inline constexpr std::string_view FontDialogTitleKs = "KSフォントの指定";
inline constexpr std::string_view FontDialogTitleOther = "その他のフォントの指定";
inline constexpr std::string_view FontRefusedBegin = "「";
inline constexpr std::string_view FontRefusedEnd = "」フォントは選択できません。";
inline constexpr std::string_view FontChooseOne = "　のどれかを選択して下さい。";

// About.
inline constexpr std::string_view AboutPurpose = "ハングル・メール送受信支援ツール";
inline constexpr std::string_view AboutVersion = "\"Tavelnor\" Version 2.00";
inline constexpr std::string_view AboutNotice = "Copyright (C) 2026 The Tavelnor developers";
inline constexpr std::string_view AboutContactWeb = "https://tavelnor.example.org/";
inline constexpr std::string_view AboutContactMail = "tavelnor@tavelnor.example.org";
inline constexpr std::string_view AboutFreeSoftware = "このソフトはフリー・ソフトウェアです。";

// The editor's command line, answered before any window exists.
inline constexpr std::string_view EditorName = "tavelnor";
inline constexpr std::string_view EditorUsage =
    "Usage: tavelnor [FILE]\n"
    "       tavelnor --help | --version\n"
    "Opens FILE, or an empty document, in the editor for Korean mail. Its menus are in\n"
    "Japanese; it needs a display (X11 or Wayland) and a font that covers Korean.\n"
    "\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n";
inline constexpr std::string_view EditorSettingsFile = "Settings file: ";
inline constexpr std::string_view EditorDataFolder = "Data folder:   ";
inline constexpr std::string_view EditorNeedsDisplay =
    "tavelnor: a display is needed (X11 or Wayland), but neither DISPLAY nor WAYLAND_DISPLAY "
    "is set";
inline constexpr std::string_view EditorDisplayUnreachable =
    "tavelnor: a display is needed (X11 or Wayland), but the one named cannot be opened";

// The one line on standard error for a settings file that exists but cannot be read:
// SettingsUnreadableBegin + its path + SettingsUnreadableEnd.
inline constexpr std::string_view SettingsUnreadableBegin = "tavelnor: cannot read the settings file ";
inline constexpr std::string_view SettingsUnreadableEnd = "; the defaults are used";

// On standard error, when a terminating signal ends the program and a changed document cannot
// be kept: SessionEndNotKept + why.
inline constexpr std::string_view SessionEndNotKept = "tavelnor: the changed text is not kept: ";
inline constexpr std::string_view SessionEndNamesTaken = "every name is taken: ";

// The filter tavelnor-convert, whose reports go to standard error, each line after FilterName
// and ": ".
inline constexpr std::string_view FilterName = "tavelnor-convert";
// --mime and --mbox: a part that is not a text body is one line of the text written,
// FilterPartBegin + type [+ FilterPartSeparator + file name] + FilterPartSeparator + size +
// FilterPartEnd.
inline constexpr std::string_view FilterPartBegin = "[";
inline constexpr std::string_view FilterPartSeparator = "; ";
inline constexpr std::string_view FilterPartEnd = " bytes]";
// A part shown as text is introduced by FilterPartBegin + type [+ FilterPartSeparator + file
// name] + FilterPartShownEnd; one nested too deep for the parser is FilterPartBegin + type +
// FilterPartSeparator + FilterPartLeftOut + FilterPartShownEnd.
inline constexpr std::string_view FilterPartShownEnd = "]";
inline constexpr std::string_view FilterPartLeftOut =
    "nested deeper than the mail parser reads: what it holds is left out";

}  // namespace tavelnor::messages
