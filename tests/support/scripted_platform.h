#pragma once
// A platform on which every command runs without a display: answers to message boxes and
// dialogs queued in advance, a clipboard and a text box that really keep bytes, files held in
// memory, and a record of every call in order.
//
// Answers: a box with only an OK button answers OK by itself; a question (Yes/No, Yes/No/Cancel)
// takes the next queued answer. A question or a dialog with nothing queued, and answers left
// over when the platform is destroyed, fail the running test.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/messages/error_kinds.h"
#include "platform/platform.h"

namespace tavelnor::scripted {

// Every call made to the platform, as "Interface.Call" or "Interface.Call(argument)".
class CallRecord {
 public:
  void Add(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls that start with `prefix`, in order.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

class ScriptedTextBox : public TextBox {
 public:
  explicit ScriptedTextBox(CallRecord& record) : record_(record) {}

  Text GetText() const override;
  void SetText(TextView text) override;
  std::size_t LengthInUnits() const override;

  std::size_t SelectionStart() const override;
  std::size_t SelectionLength() const override;
  void SetSelectionStart(std::size_t start) override;
  void SetSelectionLength(std::size_t length) override;
  Text SelectedText() const override;
  Text TextBeforeSelection() const override;
  void ReplaceSelection(TextView text) override;

  void PressDeleteKey() override;
  // Every edit (a replaced selection, a Delete key) can be taken back, the last first; SetText
  // and ForgetUndoHistory start a new history, as the toolkit's box does.
  void Undo() override;
  void ForgetUndoHistory() override;

  void SetSize(int width, int height) override;

  FontAttributes Font() const override;
  void SetFont(const FontAttributes& font) override;

  std::size_t Capacity() const override;
  FontCharset Charset() const override;

  // What Charset() reports, set by a test; the box itself always cuts by the character view.
  FontCharset charset = FontCharset::ShiftKs;
  // While set, SetText fails with this error number and changes nothing.
  std::optional<int> failSetTextWith;

  // For setting up and checking a test; not recorded.
  void SetCapacity(std::size_t bytes) { capacity_ = bytes; }
  const Text& Bytes() const { return bytes_; }
  void Select(std::size_t start, std::size_t length);
  const FontAttributes& CurrentFont() const { return font_; }
  // The size last set, in twips.
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  // The byte offset at which unit `unit` starts (the text's size for the end).
  std::size_t OffsetOfUnit(std::size_t unit) const;
  // The unit that starts at `offset`, or the next one when `offset` lies inside a unit.
  std::size_t UnitAtOrAfter(std::size_t offset) const;
  void CheckCapacity(std::size_t newSize) const;

  // Keeps the text before an edit, for Undo.
  void RememberForUndo();

  CallRecord& record_;
  Text bytes_;
  std::vector<Text> undoHistory_;  // the text before each edit, the last at the back
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
  FontAttributes font_;
  int width_ = 0;
  int height_ = 0;
  std::size_t capacity_ = TextBoxCapacity;
};

class ScriptedMessageBox : public MessageBox {
 public:
  explicit ScriptedMessageBox(CallRecord& record) : record_(record) {}
  ~ScriptedMessageBox() override;

  MessageAnswer Show(const MessageRequest& request) override;

  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // Every box shown, in order.
  const std::vector<MessageRequest>& Shown() const { return shown_; }
  // The text of every box shown, in order.
  std::vector<std::string> Texts() const;

 private:
  CallRecord& record_;
  std::deque<MessageAnswer> answers_;
  std::vector<MessageRequest> shown_;
};

class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(CallRecord& record) : record_(record) {}
  ~ScriptedDialogs() override;

  FileDialogAnswer ShowFileDialog(const FileDialogRequest& request) override;
  FontAttributes ShowFontDialog(const FontDialogRequest& request) override;

  // The path chosen with the filter entry the dialog opened with, or with the given one.
  void QueueFile(std::string path, std::optional<int> filterIndex = std::nullopt) {
    files_.emplace_back(QueuedFile{std::move(path), filterIndex});
  }
  void QueueFileCancel() { files_.emplace_back(ErrDialogCancelled); }
  // The next file dialog fails with this error number instead of answering.
  void QueueFileError(int errorNumber) { files_.emplace_back(errorNumber); }
  void QueueFont(FontAttributes font) { fonts_.emplace_back(std::move(font)); }
  void QueueFontCancel() { fonts_.emplace_back(ErrDialogCancelled); }

  const std::vector<FileDialogRequest>& FileRequests() const { return fileRequests_; }
  const std::vector<FontDialogRequest>& FontRequests() const { return fontRequests_; }

 private:
  struct QueuedFile {
    std::string path;
    std::optional<int> filterIndex;
  };

  CallRecord& record_;
  // An answer, or the number of the error the dialog fails with.
  std::deque<std::variant<QueuedFile, int>> files_;
  std::deque<std::variant<FontAttributes, int>> fonts_;
  std::vector<FileDialogRequest> fileRequests_;
  std::vector<FontDialogRequest> fontRequests_;
};

class ScriptedClipboard : public Clipboard {
 public:
  explicit ScriptedClipboard(CallRecord& record) : record_(record) {}

  ClipboardText GetText() override;
  ClipboardText GetSelectionText() override;
  void Clear() override;
  void SetText(TextView text) override;

  // What the clipboard holds; empty when it holds no text. Not recorded.
  Text contents;
  // What the mouse selected last, as bytes; empty when nothing is. Not recorded.
  Text mouseSelection;
  // What GetText reports as turned into "?" on the way in from another program.
  std::size_t unfitCharacters = 0;
  // While set, GetText fails with this error number.
  std::optional<int> failReadsWith;

 private:
  CallRecord& record_;
};

class ScriptedHelpEngine : public HelpEngine {
 public:
  explicit ScriptedHelpEngine(CallRecord& record) : record_(record) {}

  void SetHelpFile(const std::string& path) override;
  void Show(HelpCommand command, int topic = 0) override;

  const std::string& HelpFile() const { return helpFile_; }
  const std::vector<std::pair<HelpCommand, int>>& Shown() const { return shown_; }

 private:
  CallRecord& record_;
  std::string helpFile_;
  std::vector<std::pair<HelpCommand, int>> shown_;
};

class ScriptedMainWindow : public MainWindow {
 public:
  explicit ScriptedMainWindow(CallRecord& record) : record_(record) {}

  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;

  WindowState State() const override;
  void SetState(WindowState state) override;
  WindowGeometry Geometry() const override;
  void SetHeight(int twips) override;
  void SetWidth(int twips) override;
  void SetTop(int twips) override;
  void SetLeft(int twips) override;
  InnerArea Inner() const override;
  void Show() override;
  void Activate() override;
  void AcceptDroppedFiles() override;

  void SetMenuChecked(std::string_view control, int index, bool checked) override;
  void SetMenuEnabled(std::string_view control, int index, bool enabled) override;

  void SetBusyPointer(bool busy) override;

  // For setting up and checking a test; not recorded.
  const std::string& CurrentCaption() const { return caption_; }
  WindowState CurrentState() const { return state_; }
  const WindowGeometry& CurrentGeometry() const { return geometry_; }
  int Activations() const { return activations_; }
  bool Shown() const { return shown_; }
  bool AcceptsDroppedFiles() const { return acceptsDroppedFiles_; }
  // A menu item's check mark (none until set) and enabled state (enabled until set).
  bool MenuChecked(std::string_view control, int index) const;
  bool MenuEnabled(std::string_view control, int index) const;
  bool Busy() const { return busy_; }

  void SetInner(InnerArea inner) { inner_ = inner; }

 private:
  using MenuItem = std::pair<std::string, int>;

  CallRecord& record_;
  std::string caption_;  // a new window has no caption of its own
  WindowState state_ = WindowState::Normal;
  WindowGeometry geometry_;
  InnerArea inner_;
  int activations_ = 0;
  bool shown_ = false;
  bool acceptsDroppedFiles_ = false;
  std::map<MenuItem, bool> checked_;
  std::map<MenuItem, bool> enabled_;
  bool busy_ = false;
};

class ScriptedScreen : public Screen {
 public:
  explicit ScriptedScreen(CallRecord& record) : record_(record) {}

  ScreenSize Size() const override;
  std::vector<InstalledFont> InstalledFonts() const override;

  // For setting up a test; not recorded.
  void SetSize(ScreenSize size) { size_ = size; }
  void SetInstalledFonts(std::vector<InstalledFont> fonts) { fonts_ = std::move(fonts); }

 private:
  CallRecord& record_;
  ScreenSize size_{15360, 11520};  // 1024 x 768 pixels at 96 dots per inch
  std::vector<InstalledFont> fonts_;
};

class ScriptedProcess : public Process {
 public:
  explicit ScriptedProcess(CallRecord& record) : record_(record) {}

  std::string ExecutableDirectory() const override;
  std::string CommandLine() const override;
  std::string UserConfigFolder() const override;
  std::string UserStateFolder() const override;

  // For setting up and checking a test; not recorded.
  bool Ended() const { return ended_; }
  void SetExecutableDirectory(std::string directory) {
    executableDirectory_ = std::move(directory);
  }
  void SetCommandLine(std::string commandLine) { commandLine_ = std::move(commandLine); }
  void SetUserConfigFolder(std::string folder) { userConfigFolder_ = std::move(folder); }
  void SetUserStateFolder(std::string folder) { userStateFolder_ = std::move(folder); }

 protected:
  void BeforeEnding() override;

 private:
  CallRecord& record_;
  bool ended_ = false;
  std::string executableDirectory_ = "/opt/tavelnor";
  std::string commandLine_;
  std::string userConfigFolder_ = "/home/user/.config";
  std::string userStateFolder_ = "/home/user/.local/state/tavelnor/";
};

// Files in memory, by full path.
class ScriptedFileSystem : public FileSystem {
 public:
  explicit ScriptedFileSystem(CallRecord& record) : record_(record) {}

  std::uint64_t FileSize(const std::string& path) override;
  Text ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, TextView bytes) override;
  // Not recorded: it only looks. A file's identity follows its path and its contents.
  std::optional<FileIdentity> Identify(const std::string& path) override;
  bool Exists(const std::string& path) override;
  bool FolderWritable(const std::string& folder) override;
  void CreateFolder(const std::string& folder) override;
  bool CreateNewFile(const std::string& path, TextView bytes) override;
  std::optional<Text> ReadIfPresent(const std::string& path) override;
  bool Store(const std::string& path, TextView bytes) override;

  // Every file; not recorded.
  std::map<std::string, Text> files;
  // The folders that exist, made by CreateFolder or by a test; not recorded.
  std::set<std::string> folders;
  // Folders the user may not write (without the separator at the end), where no new file can be
  // created; not recorded.
  std::set<std::string> readOnlyFolders;
  // Files whose ReadFile fails with the given error number; ReadIfPresent finds them unreadable.
  std::map<std::string, int> failingReads;
  // While set, every ReplaceFile fails with SaveFailed and writes nothing.
  bool failSaves = false;

 private:
  CallRecord& record_;
};

// This run's copy and what earlier runs left, in memory.
class ScriptedRecoveryCopies : public RecoveryCopies {
 public:
  explicit ScriptedRecoveryCopies(CallRecord& record) : record_(record) {}

  bool Keep(const RecoveryCopy& copy) override;
  void Remove() override;
  std::vector<LeftRecoveryCopy> LeftBehind() override;
  void Discard(const LeftRecoveryCopy& copy) override;

  // This run's copy; what earlier runs left (a discarded one is taken out); not recorded.
  std::optional<RecoveryCopy> kept;
  std::vector<LeftRecoveryCopy> left;
  bool failKeeps = false;

 private:
  CallRecord& record_;
};

struct ScriptedPlatform {
  CallRecord record;
  ScriptedMainWindow window{record};
  ScriptedTextBox textBox{record};
  ScriptedMessageBox messageBox{record};
  ScriptedDialogs dialogs{record};
  ScriptedClipboard clipboard{record};
  ScriptedHelpEngine help{record};
  ScriptedFileSystem files{record};
  ScriptedScreen screen{record};
  ScriptedProcess process{record};
  ScriptedRecoveryCopies recovery{record};

  // The interfaces, every one scripted.
  Platform Interfaces();
  // The same with another file system (for instance the real one) in place of the scripted.
  Platform Interfaces(FileSystem& fileSystem);
};

}  // namespace tavelnor::scripted
