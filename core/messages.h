#pragma once
// Every text the system shows or prints, in one place, exactly as the user sees it (UTF-8).
// Texts that are built from pieces keep their pieces here and are joined by their users.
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

// A save that could not be completed: SaveFailedBegin + path + SaveFailedEnd + CrLf CrLf +
// the system's reason. The previous file is left as it was.
inline constexpr std::string_view SaveFailedBegin = "「";
inline constexpr std::string_view SaveFailedEnd = "」に保存できませんでした。";
// The system's reason: the step that failed, " ", the path, ": " and the system's error text.
inline constexpr std::string_view ReplaceCannotCreate = "cannot create a file in the folder of";
inline constexpr std::string_view ReplaceCannotWrite = "cannot write";
inline constexpr std::string_view ReplaceCannotRename = "cannot replace";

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
inline constexpr std::string_view UnconvertibleCharacters =
    "変換できない文字があります。\r\n変換できなかった文字は <NA> と表示します。";
// Unicode text (UTF-8, another program's clipboard text) that the code it became lacks
// characters of: UnfitCharactersBegin + count + UnfitCharactersEnd.
inline constexpr std::string_view UnfitCharactersBegin = "変換できない文字が ";
inline constexpr std::string_view UnfitCharactersEnd = " 文字あったので、「?」に置き換えました。";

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

// The filter tavelnor-convert. Its reports go to standard error, each line after FilterName
// and ": "; the texts of the conversion road above are printed as they are.
inline constexpr std::string_view FilterName = "tavelnor-convert";
inline constexpr std::string_view FilterUsage =
    "Usage: tavelnor-convert [OPTIONS] [FILE]\n"
    "Converts Korean mail text from FILE, or standard input, to standard output.\n"
    "\n"
    "  --to shift-ks|ks|iso-2022-kr|utf-8  the code to write (default shift-ks)\n"
    "  --mode qp|7bit|eudora|nifty|shift-jis\n"
    "                                      undo what a mail path did to the text first\n"
    "  --hangul-only, --no-hangul-only     7bit: take every double-byte character for Hangul,\n"
    "                                      or not (default --hangul-only)\n"
    "  --conv-dat FILE                     the table of shift-jis (default: conv.dat beside\n"
    "                                      the program, or in ../share/tavelnor/ from it)\n"
    "  --from shift-ks|ks|iso-2022-kr|utf-8\n"
    "                                      convert the whole text from this code, without\n"
    "                                      detection (not with --mode or --detect)\n"
    "  --detect                            print the detected code only: ks, shift-ks, utf-8\n"
    "                                      or none\n"
    "  --mime                              the input is one mail message: its header fields\n"
    "                                      decoded, then each text part through the road\n"
    "  --mbox                              the input is an mbox folder (or one compressed by\n"
    "                                      gzip, xz or zstd): each message as with --mime; a\n"
    "                                      message that fails is written as it came\n"
    "  --maildir DIR                       the input is the Maildir DIR, read as --mbox reads\n"
    "  --into PATH                         --mbox, --maildir: write the messages into PATH, a\n"
    "                                      Maildir when it is a folder or ends in \"/\", else\n"
    "                                      a new or empty mbox file (default: an mbox folder\n"
    "                                      on standard output)\n"
    "  --jobs N                            --mbox, --maildir: convert N messages at a time\n"
    "                                      (default: one per processor)\n"
    "  --part K/N                          --mbox: of the folder file cut into N equal byte\n"
    "                                      ranges, only the messages that begin in the K-th;\n"
    "                                      the N outputs joined are the whole folder's\n"
    "  --help                              print this help\n"
    "  --version                           print the version\n"
    "\n"
    "Exit status: 0 converted, 1 the text was refused or could not be converted (with a\n"
    "folder: some message was written as it came), 2 usage.\n";
inline constexpr std::string_view FilterTryHelp = "Try 'tavelnor-convert --help'.";
inline constexpr std::string_view FilterUnknownOption = "unknown option ";
inline constexpr std::string_view FilterMissingValue = "a value is missing after ";
inline constexpr std::string_view FilterUnexpectedValue = "no value is taken by ";
inline constexpr std::string_view FilterBadValue = "invalid value for ";
inline constexpr std::string_view FilterOneInputOnly = "only one input file can be given";
inline constexpr std::string_view FilterFromWithMode = "--from cannot be combined with --mode";
inline constexpr std::string_view FilterFromWithDetect = "--from cannot be combined with --detect";
inline constexpr std::string_view FilterCannotRead = "cannot read ";
inline constexpr std::string_view FilterCannotWrite = "cannot write standard output";
// After FilterCannotRead and the file name, for a mapped file cut short while the filter read it.
inline constexpr std::string_view FilterInputCutShort = "the file was cut short while it was read";
// The same for a file written over while the filter read it.
inline constexpr std::string_view FilterInputRewritten = "the file was written over while it was read";
inline constexpr std::string_view FilterStandardInput = "standard input";
inline constexpr std::string_view FilterStandardOutput = "standard output";
// A numbered error: FilterErrorBegin + number + ": " + the road's message; for a table file
// that cannot serve, FilterTableFile + its path + ": " + the reason in place of the message.
inline constexpr std::string_view FilterErrorBegin = "error ";
inline constexpr std::string_view FilterTableFile = "table file ";
// Why a table file "conv.dat" cannot serve.
inline constexpr std::string_view ConvTableNotRegular = "not a regular file";
inline constexpr std::string_view ConvTableTooLarge = "larger than 16 MiB, too large for a table";
inline constexpr std::string_view ConvTableEndsEarly = "ends before all 14794 fields of the table";
// UTF-8 output: count + FilterUnmappedCount + offset + FilterUnmappedEnd.
inline constexpr std::string_view FilterUnmappedCount =
    " unit(s) without a Unicode mapping became U+FFFD; the first at byte offset ";
inline constexpr std::string_view FilterUnmappedEnd = " of the input";
// --mime and --mbox count in the message's text as it is written.
inline constexpr std::string_view FilterUnmappedInMessageEnd = " of the message as written";
// Before a header's encoded words, as they came, whose charset cannot be read.
inline constexpr std::string_view FilterWordKeptAsItCame =
    "encoded words in a charset that cannot be read are kept as they came: ";
// --from utf-8 on a text that is not strictly valid UTF-8.
inline constexpr std::string_view FilterNotUtf8 = "the text is not valid UTF-8";
// --mime and --mbox: a part that is not a text body is one line, FilterPartBegin + type
// [+ FilterPartSeparator + file name] + FilterPartSeparator + size + FilterPartEnd.
inline constexpr std::string_view FilterPartBegin = "[";
inline constexpr std::string_view FilterPartSeparator = "; ";
inline constexpr std::string_view FilterPartEnd = " bytes]";
inline constexpr std::string_view FilterNotAMessage = "not a mail message";
// The mail module that holds --mime and --mbox, when it cannot serve: FilterCannotLoadMailModule
// + its path + ": " + the dynamic loader's reason or one of the two below.
inline constexpr std::string_view FilterCannotLoadMailModule = "cannot load the mail module ";
inline constexpr std::string_view FilterMailModuleOfOtherBuild =
    "it was built for another version of tavelnor-convert";
inline constexpr std::string_view FilterProgramFolderUnknown =
    "the program's own folder is not known";
// A message of a folder: FilterMessageBegin + number + (FilterMessageIdBegin + Message-ID +
// FilterMessageIdEnd, or FilterNoMessageId), then what became of it.
inline constexpr std::string_view FilterMessageBegin = "message ";
inline constexpr std::string_view FilterMessageIdBegin = " (Message-ID <";
inline constexpr std::string_view FilterMessageIdEnd = ">)";
inline constexpr std::string_view FilterNoMessageId = " (no Message-ID)";
inline constexpr std::string_view FilterWrittenAsItCame = " written as it came: ";
// The progress line: count + FilterProgressMessages + rate + FilterProgressRate
// [+ FilterProgressSeparator + time + FilterProgressLeft].
inline constexpr std::string_view FilterProgressMessages = " messages, ";
inline constexpr std::string_view FilterProgressRate = " MB/s";
inline constexpr std::string_view FilterProgressSeparator = ", ";
inline constexpr std::string_view FilterProgressLeft = " left";
inline constexpr std::string_view FilterFromWithMime = "--from cannot be combined with --mime or --mbox";
inline constexpr std::string_view FilterDetectWithMime =
    "--detect cannot be combined with --mime or --mbox";
inline constexpr std::string_view FilterJobsWithoutMbox =
    "--jobs is taken with --mbox or --maildir only";
inline constexpr std::string_view FilterPartWithoutMbox = "--part is taken with --mbox only";

// Folders of mail, read and written. After FilterCannotRead and the input's name: a folder
// that is none, a compressed one that cannot be read (the compression's name first), a
// Maildir without its subfolders.
inline constexpr std::string_view FilterNotAFolder =
    "not an mbox folder: it does not begin with a \"From \" line";
inline constexpr std::string_view FilterCompressedDamaged = " data is damaged: ";
inline constexpr std::string_view FilterCompressedCutShort = " data ends inside a stream";
inline constexpr std::string_view FilterCompressedTrailingBytes =
    " data is followed by bytes that are no stream of it";
inline constexpr std::string_view FilterNotAMaildir = "not a Maildir: it has no cur and new folders";
// --mime on a folder.
inline constexpr std::string_view FilterMimeOnFolder =
    "the input is an mbox folder, not one message: read it with --mbox";
// --into: FilterCannotWriteInto + path + ": " + why.
inline constexpr std::string_view FilterCannotWriteInto = "cannot write ";
inline constexpr std::string_view FilterIntoIsTheInput = "it is the folder being read";
inline constexpr std::string_view FilterIntoNotEmpty =
    "the file already holds mail; a new or empty file is written";
inline constexpr std::string_view FilterIntoNotAMaildir =
    "the folder is neither a Maildir nor empty";
inline constexpr std::string_view FilterIntoNameTaken = "a message of that name is there";
inline constexpr std::string_view FilterIntoWithoutFolder =
    "--into is taken with --mbox or --maildir only";
// --part on a folder that cannot be read from any point, after the input's name.
inline constexpr std::string_view FilterPartNeedsAFile =
    "--part reads a folder file from its parts' offsets: not a pipe, a terminal or a "
    "compressed file";
// A process converting messages of the folder ended before its work was done.
inline constexpr std::string_view FilterConverterEnded =
    "a process converting the folder's messages ended before its work was done";
inline constexpr std::string_view FilterMaildirWithFile =
    "--maildir names the input: no input file can be given beside it";

}  // namespace tavelnor::messages
