#pragma once
// Every message the filter prints, in English and in Japanese side by side. The Japanese of the
// conversion road's messages is the editor's own text (core/messages/messages.h); the editor shows only
// that. A value goes where a text holds "{1}", "{2}", ... (FillIn).
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavelnor {

enum class MessageLanguage { English, Japanese };

enum class FilterMessage {
  // The conversion road's messages, shared with the editor.
  NotSevenBit,
  NotQuotedPrintable,
  UnconvertibleCharacters,
  UnfitCharacters,       // {1}: how many characters became "?"
  PasteTooLong,
  PasteNoMoreRoom,
  PasteJapaneseMixed,
  PasteUseShiftJis,
  ErrorOccurred,         // {1}: the error number
  LeftOverPair,          // {1}: its bytes in hex, {2}: its line, {3}: its column
  LeftOverPairAdvice,
  // The command line.
  Usage,
  TryHelp,
  UnknownOption,         // {1}: the option
  MissingValue,          // {1}: the option
  UnexpectedValue,       // {1}: the option
  BadValue,              // {1}: the option, {2}: its value
  OneInputOnly,
  FromWithMode,
  FromWithDetect,
  FromWithMime,
  DetectWithMime,
  JobsWithoutMbox,
  IntoWithoutFolder,
  RewriteWithoutMail,
  PartWithoutMbox,
  RewriteCharsets,
  MaildirWithFile,
  // Input and output.
  CannotRead,            // {1}: the file, {2}: why
  StandardInput,
  InputCutShort,
  InputRewritten,
  CannotWrite,           // {1}: why
  StandardOutput,
  // Folders of mail, after CannotRead: a folder that is none, a compressed one that cannot be
  // read ({1}: the compression), a Maildir without its subfolders.
  NotAFolder,
  CompressedDamaged,     // {1}: the compression, {2}: why
  CompressedCutShort,    // {1}: the compression
  CompressedTrailingBytes,  // {1}: the compression
  NotAMaildir,
  MimeOnFolder,
  PartNeedsAFile,
  ConverterEnded,
  // --into: CannotWriteInto, {1}: the path, {2}: why.
  CannotWriteInto,
  IntoIsTheInput,
  IntoNotEmpty,
  IntoNotAMaildir,
  IntoNameTaken,
  // Conversion errors.
  NumberedError,         // {1}: the error number, {2}: the road's message
  TableFileRefused,      // {1}: the error number, {2}: the table file, {3}: why
  ConvTableNotRegular,
  ConvTableTooLarge,
  ConvTableEndsEarly,
  NotUtf8,
  // UTF-8 output: {1} units without a Unicode mapping, the first at byte offset {2}.
  UnmappedInInput,
  UnmappedInMessage,     // counted in the message's text as it is written
  // Mail.
  WordKeptAsItCame,      // {1}: the encoded words as they came
  NotAMessage,
  MessageWithId,         // {1}: its number in the folder, {2}: its Message-ID
  MessageWithoutId,      // {1}: its number in the folder
  WrittenAsItCame,       // {1}: the message, {2}: why
  // A report on a part: {1} its number, {2} its type (and "; " and its file name), {3} what.
  PartReport,
  BodyReport,            // the body of a multipart message: {1} its type, {2} what
  Base64NotBase64,
  Base64AfterPadding,
  Base64CutShort,
  HeaderBlockCut,        // {1}: the bytes left out
  SignedKept,
  PartKeptUnread,
  PartLeftOut,
  CannotLoadMailModule,  // {1}: the module's path, {2}: why
  MailModuleOfOtherBuild,
  ProgramFolderUnknown,
  // The progress line of a folder: {1} messages, {2} MB/s, {3} the time left.
  Progress,
  ProgressWithTimeLeft,
};

struct FilterMessageTexts {
  std::string_view english;
  std::string_view japanese;
};

FilterMessageTexts TextsOf(FilterMessage message);

std::string_view TextOf(FilterMessage message, MessageLanguage language);

// `text` with each "{N}" replaced by the N-th of `values` (from 1); a value is put in as it is,
// never read for places of its own.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace tavelnor
