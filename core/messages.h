#pragma once
// Every text the system shows or prints, in one place, exactly as the user sees it (UTF-8).
// Texts that are built from pieces keep their pieces here and are joined by their users.
#include <string_view>

namespace tavelnor::messages {

// Titles.
inline constexpr std::string_view AppTitle = "Tavelnor";
inline constexpr std::string_view ErrorTitle = "エラー";
inline constexpr std::string_view AboutTitle = "バージョン情報";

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

// A save that could not be completed: SaveFailedBegin + path + SaveFailedEnd + CrLf CrLf +
// the system's reason. The previous file is left as it was.
inline constexpr std::string_view SaveFailedBegin = "「";
inline constexpr std::string_view SaveFailedEnd = "」に保存できませんでした。";

// Drag and drop.
inline constexpr std::string_view DropOneFileOnly = "Drag & Drop できるのは１ファイルのみです";

// A numbered error: ErrorOccurredBegin + " " + number + ErrorOccurredEnd.
inline constexpr std::string_view ErrorOccurredBegin = "エラーが発生しました（エラー番号";
inline constexpr std::string_view ErrorOccurredEnd = "）";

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

// The conversion road.
inline constexpr std::string_view NotSevenBit = "この文章は、7bit ではありません。";
inline constexpr std::string_view NotQuotedPrintable = "この文章は、Quoted Printable ではありません。";
inline constexpr std::string_view AssumeHangulOnlyQuestion = "全角文字はハングルだけと想定しますか？";
inline constexpr std::string_view UnconvertibleCharacters = "変換できない文字があります。";
inline constexpr std::string_view UnconvertibleShownAsNa = "変換できなかった文字は <NA> と表示します。";

// Code Change.
inline constexpr std::string_view TextTooLongToConvert = "文章が長すぎて変換できません。";

// Fonts: FontRefusedBegin + name + FontRefusedEnd + CrLf CrLf + list + CrLf CrLf + FontChooseOne + CrLf.
inline constexpr std::string_view FontDialogTitleShiftKs = "Shift-KSフォントの指定";
inline constexpr std::string_view FontDialogTitleKs = "KSフォントの指定";
inline constexpr std::string_view FontDialogTitleOther = "その他のフォントの指定";
inline constexpr std::string_view FontRefusedBegin = "「";
inline constexpr std::string_view FontRefusedEnd = "」フォントは選択できません。";
inline constexpr std::string_view FontChooseOne = "　のどれかを選択して下さい。";

// About.
inline constexpr std::string_view AboutPurpose = "ハングル・メール送受信支援ツール";
inline constexpr std::string_view AboutFreeSoftware = "このソフトはフリー・ソフトウェアです。";

}  // namespace tavelnor::messages
