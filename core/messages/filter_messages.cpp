/*
 * Maps a message code to its English and Japanese texts, picks one by language and puts values
 * into it. TextOf selects from the pair that TextsOf returns, and FillIn then replaces the
 * numbered places, so a caller that has values goes through TextOf first and FillIn second. No
 * state is kept between calls. The two texts of a message use the same place numbers, because the
 * caller passes one list of values whichever language is chosen. Some texts are whole reports,
 * others are only a name or a reason that goes into a place of another text.
 */
#include "core/messages/filter_messages.h"

#include "core/messages/messages.h"

namespace tavelnor {
namespace {

// --help.
constexpr std::string_view kUsageEnglish =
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
    "  --mime                              the input is one mail message, written as a text\n"
    "                                      message to read: its header fields decoded, then\n"
    "                                      each part after a line naming it, its text through\n"
    "                                      the road\n"
    "  --mbox                              the input is an mbox folder (or one compressed by\n"
    "                                      gzip, xz or zstd): each message as with --mime; a\n"
    "                                      message that fails is written as it came\n"
    "  --maildir DIR                       the input is the Maildir DIR, read as --mbox reads\n"
    "  --rewrite                           --mime, --mbox, --maildir: write each message as\n"
    "                                      MIME with its structure kept, its text parts and\n"
    "                                      header words in the --to code (utf-8, ks or\n"
    "                                      iso-2022-kr)\n"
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
    "Exit status: 0 converted, 1 the text was refused or could not be converted (with mail:\n"
    "some message was written as it came, or with a part lost), 2 usage.\n";
// Has the same options and exit statuses as the English text, so a change to one belongs in the
// other too. Descriptions start after 38 terminal columns, not 38 characters: a kana or kanji is
// normally two columns wide, so ファイル needs fewer spaces after it than FILE does.
constexpr std::string_view kUsageJapanese =
    "使い方: tavelnor-convert [オプション] [ファイル]\n"
    "ファイル、または標準入力の韓国語メールの文章を変換して、標準出力に書き出します。\n"
    "\n"
    "  --to shift-ks|ks|iso-2022-kr|utf-8  書き出す文字コード (既定は shift-ks)\n"
    "  --mode qp|7bit|eudora|nifty|shift-jis\n"
    "                                      メールの経路が文章に加えた変更を、先に\n"
    "                                      元に戻す\n"
    "  --hangul-only, --no-hangul-only     7bit: 全角文字をすべてハングルとみなすか\n"
    "                                      どうか (既定は --hangul-only)\n"
    "  --conv-dat ファイル                 shift-jis の変換表 (既定: プログラムと\n"
    "                                      同じフォルダーか、そこから\n"
    "                                      ../share/tavelnor/ にある conv.dat)\n"
    "  --from shift-ks|ks|iso-2022-kr|utf-8\n"
    "                                      判定せずに、文章全体をこの文字コードから\n"
    "                                      変換する (--mode、--detect とは一緒に\n"
    "                                      使えない)\n"
    "  --detect                            判定した文字コードだけを書き出す: ks、\n"
    "                                      shift-ks、utf-8 または none\n"
    "  --mime                              入力は 1 通のメール: 読むためのテキストの\n"
    "                                      メールとして、ヘッダーを復号し、各パートを\n"
    "                                      名前の行の後に、その文章を変換して書き出す\n"
    "  --mbox                              入力は mbox フォルダー (gzip、xz、zstd で\n"
    "                                      圧縮したものも): 各メッセージを --mime と\n"
    "                                      同じように変換し、失敗したものは元のまま\n"
    "                                      書き出す\n"
    "  --maildir フォルダー                入力は Maildir のフォルダー: --mbox と同じ\n"
    "                                      ように読む\n"
    "  --rewrite                           --mime、--mbox、--maildir: 各メッセージを構造を\n"
    "                                      保った MIME として書き出し、テキストのパートと\n"
    "                                      ヘッダーのワードを --to の文字コード (utf-8、ks、\n"
    "                                      iso-2022-kr) にする\n"
    "  --into パス                         --mbox、--maildir: メッセージをパスに書き\n"
    "                                      出す。フォルダーか \"/\" で終わるパスなら\n"
    "                                      Maildir、それ以外は新しいか空の mbox\n"
    "                                      ファイル (既定: 標準出力に mbox として)\n"
    "  --jobs N                            --mbox、--maildir: N 通ずつ同時に変換する\n"
    "                                      (既定: プロセッサー 1 個に 1 通)\n"
    "  --part K/N                          --mbox: フォルダーのファイルを N 等分したバイト\n"
    "                                      範囲のうち、K 番目で始まるメッセージだけを変換\n"
    "                                      する。N 個の出力をつなぐとフォルダー全体になる\n"
    "  --help                              この説明を表示する\n"
    "  --version                           バージョンを表示する\n"
    "\n"
    "終了ステータス: 0 変換した、1 文章が拒否されたか、変換できなかった (メールでは、\n"
    "元のまま、またはパートを欠いて書き出したメッセージがあった)、2 コマンド ラインの誤り。\n";

}  // namespace

// The views returned point into string literals, which last as long as the program, so a caller
// may keep them without copying. Both languages sit in one return statement, which keeps a change
// to one text beside its translation.
FilterMessageTexts TextsOf(FilterMessage message) {
  using enum FilterMessage;
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a message added to the enum without a case here.
  switch (message) {
    // A bare name here is an enumerator, brought in by the using declaration; the same name after
    // messages:: is the Japanese text the editor also shows. Rewording that constant changes the
    // editor too.
    case NotSevenBit: return {"the text is not 7bit", messages::NotSevenBit};
    case NotQuotedPrintable:
      return {"the text is not Quoted Printable", messages::NotQuotedPrintable};
    case UnconvertibleCharacters:
      // Holds a line break of its own, as its Japanese text does, so code that puts a prefix
      // before each line has two lines to handle.
      return {"some characters cannot be converted\r\n"
              "the characters that were not converted are shown as <NA>",
              messages::UnconvertibleCharacters};
    case UnfitCharacters:
      return {"{1} character(s) could not be converted and were replaced with \"?\"",
              messages::UnfitCharacters};
    case PasteTooLong: return {"the text to paste is too long", messages::PasteTooLong};
    case PasteNoMoreRoom: return {"no more text can be pasted", messages::PasteNoMoreRoom};
    case PasteJapaneseMixed:
      return {"the text seems to hold Japanese Shift-JIS text", messages::PasteJapaneseMixed};
    case PasteUseShiftJis:
      return {"to paste Japanese, use the Shift-JIS conversion (--mode shift-jis)",
              messages::PasteUseShiftJis};
    case ErrorOccurred: return {"an error occurred (error number {1})", messages::ErrorOccurred};
    case LeftOverPair:
      return {"the character {1} at line {2}, character {3}, has no line in the table, so the "
              "text was not converted",
              messages::LeftOverPair};
    case LeftOverPairAdvice:
      return {"remove it, or add a line for it to conv.dat", messages::LeftOverPairAdvice};

    // Unlike the other texts, these two end with a line feed of their own; a caller that adds one
    // prints an empty line after the help.
    case Usage: return {kUsageEnglish, kUsageJapanese};
    case TryHelp:
      // The program's name is spelled out here and in the usage texts, so changing
      // messages::FilterName does not change them.
      return {"Try 'tavelnor-convert --help'.",
              "詳しくは 'tavelnor-convert --help' を実行して下さい。"};
    case UnknownOption: return {"unknown option {1}", "{1} は不明なオプションです。"};
    case MissingValue: return {"a value is missing after {1}", "{1} の後に値がありません。"};
    case UnexpectedValue: return {"no value is taken by {1}", "{1} は値をとりません。"};
    case BadValue: return {"invalid value for {1}: {2}", "{1} の値が正しくありません: {2}"};
    case OneInputOnly:
      return {"only one input file can be given", "入力ファイルは一つしか指定できません。"};
    case FromWithMode:
      return {"--from cannot be combined with --mode", "--from は --mode と一緒に使えません。"};
    case FromWithDetect:
      return {"--from cannot be combined with --detect",
              "--from は --detect と一緒に使えません。"};
    case FromWithMime:
      return {"--from cannot be combined with --mime or --mbox",
              "--from は --mime や --mbox と一緒に使えません。"};
    case DetectWithMime:
      return {"--detect cannot be combined with --mime or --mbox",
              "--detect は --mime や --mbox と一緒に使えません。"};
    case JobsWithoutMbox:
      return {"--jobs is taken with --mbox or --maildir only",
              "--jobs は --mbox か --maildir と一緒にだけ使えます。"};
    case IntoWithoutFolder:
      return {"--into is taken with --mbox or --maildir only",
              "--into は --mbox か --maildir と一緒にだけ使えます。"};
    case RewriteWithoutMail:
      return {"--rewrite is taken with --mime or --mbox only",
              "--rewrite は --mime か --mbox と一緒にだけ使えます。"};
    case RewriteCharsets:
      // By the usage text, shift-ks is the default of --to, and it is not in this list; the text
      // therefore names the values that can be given.
      return {"--rewrite writes a charset that MIME names: --to utf-8, ks or iso-2022-kr",
              "--rewrite は MIME に名前のある文字セットで書き出します: --to utf-8、ks、"
              "iso-2022-kr のどれかを指定して下さい。"};
    case PartWithoutMbox:
      return {"--part is taken with --mbox only", "--part は --mbox と一緒にだけ使えます。"};
    case MaildirWithFile:
      return {"--maildir names the input: no input file can be given beside it",
              "--maildir が入力を指定するので、入力ファイルは指定できません。"};

    // The second place takes a reason, which may itself be one of the texts below. With "a.mbox"
    // and NotAMaildir's text it gives "cannot read a.mbox: not a Maildir: it has no cur and new
    // folders".
    case CannotRead: return {"cannot read {1}: {2}", "{1} を読み込めません: {2}"};
    // A name and not a sentence, so that it can stand where a file name would, as in "cannot read
    // standard input: ...".
    case StandardInput: return {"standard input", "標準入力"};
    case InputCutShort:
      return {"the file was cut short while it was read",
              "読み込んでいる間にファイルが短くなりました"};
    case InputRewritten:
      return {"the file was written over while it was read",
              "読み込んでいる間にファイルが書き換えられました"};
    case CannotWrite:
      // Standard output is part of the wording here, so the one place is the reason;
      // CannotWriteInto is the form that takes a path as well.
      return {"cannot write standard output: {1}", "標準出力に書き込めません: {1}"};
    case StandardOutput: return {"standard output", "標準出力"};

    case NotAFolder:
      return {"not an mbox folder: it does not begin with a \"From \" line",
              "mbox フォルダーではありません: 「From 」の行で始まっていません"};
    // Has places of its own, so it must go through FillIn before it is used as the reason in
    // CannotRead. FillIn does not look inside a value, and an unfilled "{1}" would be printed as
    // it stands.
    case CompressedDamaged: return {"{1} data is damaged: {2}", "{1} のデータが壊れています: {2}"};
    case CompressedCutShort:
      return {"{1} data ends inside a stream", "{1} のデータが途中で終わっています"};
    case CompressedTrailingBytes:
      return {"{1} data is followed by bytes that are no stream of it",
              "{1} のデータの後に、その形式ではないバイトが続いています"};
    case NotAMaildir:
      return {"not a Maildir: it has no cur and new folders",
              "Maildir ではありません: cur と new のフォルダーがありません"};
    case MimeOnFolder:
      return {"the input is an mbox folder, not one message: read it with --mbox",
              "入力は 1 通のメールではなく mbox フォルダーです: --mbox で読んで下さい。"};
    case PartNeedsAFile:
      return {"--part reads a folder file from its parts' offsets: not a pipe, a terminal or a "
              "compressed file",
              "--part はフォルダーのファイルを各部分の位置から読むので、パイプ、端末、圧縮した"
              "ファイルは読めません"};
    case ConverterEnded:
      return {"a process converting the folder's messages ended before its work was done",
              "フォルダーのメッセージを変換していたプロセスが、仕事を終える前に終わりました"};
    case CannotWriteInto: return {"cannot write {1}: {2}", "{1} に書き込めません: {2}"};
    // This and the next texts are reasons for the second place of CannotWriteInto, where "it" is
    // the path just named: "cannot write out.mbox: it is the folder being read".
    case IntoIsTheInput: return {"it is the folder being read", "読んでいるフォルダーです"};
    case IntoNotEmpty:
      return {"the file already holds mail; a new or empty file is written",
              "ファイルにはもうメールがあります。新しいか空のファイルにだけ書き出します"};
    case IntoNotAMaildir:
      return {"the folder is neither a Maildir nor empty",
              "フォルダーは Maildir でも空でもありません"};
    case IntoNameTaken:
      return {"a message of that name is there", "同じ名前のメッセージがもうあります"};

    case NumberedError: return {"error {1}: {2}", "エラー {1}: {2}"};
    case TableFileRefused:
      return {"error {1}: table file {2}: {3}", "エラー {1}: 変換表ファイル {2}: {3}"};
    // Has no subject, as do the next two, because each fits the last place of TableFileRefused,
    // after the table file's name: "error 5: table file conv.dat: not a regular file".
    case ConvTableNotRegular: return {"not a regular file", "通常のファイルではありません"};
    case ConvTableTooLarge:
      // The size here and the field count in the next text are fixed wording with no place for a
      // value. If either limit changes, both languages have to be edited by hand.
      return {"larger than 16 MiB, too large for a table",
              "16 MiB を超えていて、変換表としては大きすぎます"};
    case ConvTableEndsEarly:
      return {"ends before all 14794 fields of the table",
              "変換表の 14794 個のフィールドがそろう前に終わっています"};
    case NotUtf8: return {"the text is not valid UTF-8", "この文章は、正しい UTF-8 ではありません。"};
    case UnmappedInInput:
      // The "(s)" covers one and many, since FillIn only inserts values and cannot choose a
      // plural. This text and the next differ in what the offset counts from: the input here, the
      // message as written there.
      return {"{1} unit(s) without a Unicode mapping became U+FFFD; the first at byte offset {2} "
              "of the input",
              "Unicode に対応のない {1} 単位を U+FFFD にしました。最初のものは入力のバイト位置 "
              "{2} にあります。"};
    case UnmappedInMessage:
      return {"{1} unit(s) without a Unicode mapping became U+FFFD; the first at byte offset {2} "
              "of the message as written",
              "Unicode に対応のない {1} 単位を U+FFFD にしました。最初のものは書き出したメッセージ"
              "のバイト位置 {2} にあります。"};

    case WordKeptAsItCame:
      return {"encoded words in a charset that cannot be read are kept as they came: {1}",
              "読めない文字セットの符号化ワードを、元のまま残しました: {1}"};
    case NotAMessage: return {"not a mail message", "メールのメッセージではありません"};
    case MessageWithId:
      // The angle brackets belong to the text, so the id is passed without its own; otherwise they
      // would appear twice.
      return {"message {1} (Message-ID <{2}>)", "メッセージ {1}（Message-ID <{2}>）"};
    case MessageWithoutId: return {"message {1} (no Message-ID)", "メッセージ {1}（Message-ID なし）"};
    case WrittenAsItCame:
      // The first place takes a message already named by one of the two texts above, giving for
      // example "message 12 (no Message-ID) written as it came: not a mail message".
      return {"{1} written as it came: {2}", "{1}: 変換できなかったので、元のまま書き出しました: {2}"};
    case PartReport: return {"part {1} ({2}): {3}", "パート {1}（{2}）: {3}"};
    case BodyReport: return {"body ({1}): {2}", "本文（{1}）: {2}"};
    case Base64NotBase64:
      // In the base64 texts, "its" refers to the part or body named before them: "part 2
      // (text/plain): its base64 is cut short; its last bytes are lost". Printed alone, they would
      // not say what is damaged.
      return {"its base64 holds bytes that are no base64; they were skipped",
              "base64 に base64 ではないバイトがあったので、飛ばしました"};
    case Base64AfterPadding:
      return {"its base64 goes on after its padding; the text may be garbled from there",
              "base64 が埋め草の後にも続いているので、そこから先の文章は壊れているかもしれません"};
    case Base64CutShort:
      return {"its base64 is cut short; its last bytes are lost",
              "base64 が途中で切れているので、最後のバイトが失われました"};
    case HeaderBlockCut:
      // The 1 MiB limit is fixed wording in both languages; only the number of bytes left out is a
      // value.
      return {"the header block is longer than 1 MiB: its last {1} bytes are left out",
              "ヘッダーが 1 MiB より長いので、最後の {1} バイトを省きました"};
    case SignedKept:
      return {"kept as it came, as changing it would break its signature or encryption",
              "変えると署名か暗号が壊れるので、元のまま残しました"};
    case PartKeptUnread:
      return {"nested deeper than the mail parser reads: kept as it came, not converted",
              "メールの解析で読める深さを超えて入れ子になっているので、変換せずに元のまま残しました"};
    case PartLeftOut:
      // Same cause as PartKeptUnread but the opposite outcome: there the part is still in the
      // output, here its contents are gone. The English is the constant also used in the bracketed
      // line for such a part, so rewording it changes both.
      return {messages::FilterPartLeftOut,
              "メールの解析で読める深さを超えて入れ子になっているので、中身を省きました"};
    case CannotLoadMailModule:
      return {"cannot load the mail module {1}: {2}", "メール モジュール {1} を読み込めません: {2}"};
    case MailModuleOfOtherBuild:
      return {"it was built for another version of tavelnor-convert",
              "別のバージョンの tavelnor-convert のためのものです"};
    case ProgramFolderUnknown:
      return {"the program's own folder is not known", "プログラム自身のフォルダーがわかりません"};

    case Progress: return {"{1} messages, {2} MB/s", "{1} 通、{2} MB/s"};
    case ProgressWithTimeLeft:
      // A separate text is needed for the time left, because a place without a value is not
      // dropped: "{3}" would show up in the progress line.
      return {"{1} messages, {2} MB/s, {3} left", "{1} 通、{2} MB/s、残り {3}"};
  }
  // Reached only by a value that matches no case. Both views are then empty, so TextOf returns an
  // empty text and nothing is thrown.
  return {};
}

std::string_view TextOf(FilterMessage message, MessageLanguage language) {
  const FilterMessageTexts texts = TextsOf(message);
  // Any value other than Japanese selects English. The view stays valid after the local pair is
  // gone, since it refers to the literal and not to the pair.
  return language == MessageLanguage::Japanese ? texts.japanese : texts.english;
}

// Works from left to right, moving the front of the text into the result and cutting it off.
// Inserted values go straight to the result and are never searched: "invalid value for {1}: {2}"
// with "--to" and "{1}" gives "invalid value for --to: {1}". Places may repeat or come in any
// order, so a translation can arrange them freely.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  while (!text.empty()) {
    const std::size_t open = text.find('{');
    // The order of the tests matters. With no brace found, open is npos, and npos + 2 wraps round
    // to 1, which could pass the length test; the first test prevents that. The length test must
    // in turn precede the two reads after the brace. Only one digit from 1 to 9 is accepted, so
    // "{0}" and "{10}" are plain text and at most nine values can be reached.
    const bool isPlace = open != std::string_view::npos && open + 2 < text.size() &&
                         text[open + 1] >= '1' && text[open + 1] <= '9' && text[open + 2] == '}';
    const std::size_t index = isPlace ? static_cast<std::size_t>(text[open + 1] - '1') : 0;
    // A place whose number exceeds the count of values is treated as plain text: "{3}" with two
    // values stays "{3}". This also keeps the index below within the list.
    if (!isPlace || index >= values.size()) {
      // Copies up to and including the brace and no further, because a real place may begin right
      // after it: "{{1}" with "x" gives "{x". At least one character is consumed each time, so the
      // loop ends; with no brace left, the whole rest is taken.
      const std::size_t end = open == std::string_view::npos ? text.size() : open + 1;
      filled.append(text.substr(0, end));
      text.remove_prefix(end);
      continue;
    }
    filled.append(text.substr(0, open)).append(values.begin()[index]);
    // Three is the length of "{N}", whose number has one digit.
    text.remove_prefix(open + 3);
  }
  return filled;
}

}  // namespace tavelnor
