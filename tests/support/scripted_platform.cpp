/*
 * Plays the platform for tests: the interfaces answer from values and queues set beforehand and
 * write their calls as text into a record. A call is recorded before it can fail, so a refused one
 * still shows. Message boxes and dialogs use up their queued answers in order, and both a missing
 * answer and one left over fail the test. The window, clipboard and files keep plain state in
 * memory that the setters change and the getters return.
 */
#include "tests/support/scripted_platform.h"

#include <gtest/gtest.h>
#include <functional>

#include "core/messages/error_kinds.h"

namespace tavelnor::scripted {
namespace {

std::string_view AnswerName(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok: return "Ok";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
    case MessageAnswer::Cancel: return "Cancel";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

bool Offers(MessageButtons buttons, MessageAnswer answer) {
  switch (buttons) {
    case MessageButtons::Ok: return answer == MessageAnswer::Ok;
    case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    // Everything but Ok is a button here, so an answer added to the enumeration would be accepted
    // too.
    case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
  }
  return false;
}

// Takes the next queued answer, or fails with its error number.
template <typename Answered>
Answered Answer(std::deque<std::variant<Answered, int>>& queue) {
  // The queue must not be empty, since front() on an empty deque is undefined; both dialogs test
  // for that first.
  std::variant<Answered, int> next = std::move(queue.front());
  // Popped before the error is raised, so a queued error is used up like any other answer.
  queue.pop_front();
  if (const int* errorNumber = std::get_if<int>(&next)) Raise(*errorNumber);
  return std::get<Answered>(std::move(next));
}

// Gives, for example, "Window.SetMenuChecked(name,2,true)", without spaces, which is the form a
// test has to compare with.
std::string MenuCall(std::string_view call, std::string_view control, int index, bool on) {
  return std::string(call) + "(" + std::string(control) + "," + std::to_string(index) + "," +
         (on ? "true" : "false") + ")";
}

}  // namespace

// Copies the matching calls in the order they were made; the prefix "Files." picks out the
// recorded file calls.
std::vector<std::string> CallRecord::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls_) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

// Message boxes.

ScriptedMessageBox::~ScriptedMessageBox() {
  // ADD_FAILURE marks the test as failed without leaving the function, so it can be used in a
  // destructor.
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " queued answer(s) never asked for";
}

MessageAnswer ScriptedMessageBox::Show(const MessageRequest& request) {
  record_.Add("MessageBox.Show(" + request.text + ")");
  shown_.push_back(request);
  // A box with only an Ok button takes nothing from the queue, so tests queue answers for real
  // questions only.
  if (request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers_.empty()) {
    ADD_FAILURE() << "question without a queued answer: " << request.text;
    // The default button lets the code under test run on after the failure has been noted.
    return request.defaultButton;
  }
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  if (!Offers(request.buttons, answer)) {
    ADD_FAILURE() << "answer " << AnswerName(answer) << " is not a button of: " << request.text;
  }
  // An answer that is not a button of the box is reported above but still returned.
  return answer;
}

std::vector<std::string> ScriptedMessageBox::Texts() const {
  std::vector<std::string> texts;
  for (const MessageRequest& request : shown_) texts.push_back(request.text);
  return texts;
}

// Dialogs.

ScriptedDialogs::~ScriptedDialogs() {
  if (!files_.empty()) ADD_FAILURE() << files_.size() << " queued file dialog answer(s) unused";
  if (!fonts_.empty()) ADD_FAILURE() << fonts_.size() << " queued font dialog answer(s) unused";
}

FileDialogAnswer ScriptedDialogs::ShowFileDialog(const FileDialogRequest& request) {
  record_.Add(request.kind == FileDialogKind::Open ? "Dialogs.ShowFileDialog(Open)"
                                                    : "Dialogs.ShowFileDialog(Save)");
  fileRequests_.push_back(request);
  if (files_.empty()) {
    ADD_FAILURE() << "file dialog without a queued answer";
    // Ends the dialog as cancelled, because Answer must not be called on an empty queue and there
    // is no default file to return.
    Raise(ErrDialogCancelled);
  }
  QueuedFile queued = Answer(files_);
  // The filter is the queued one, else the one the request had selected, else 0.
  return {.path = std::move(queued.path),
          .filterIndex = queued.filterIndex.value_or(request.selectedFilter.value_or(0))};
}

FontAttributes ScriptedDialogs::ShowFontDialog(const FontDialogRequest& request) {
  record_.Add("Dialogs.ShowFontDialog(" + request.title + ")");
  fontRequests_.push_back(request);
  if (fonts_.empty()) {
    ADD_FAILURE() << "font dialog without a queued answer";
    Raise(ErrDialogCancelled);
  }
  return Answer(fonts_);
}

// Clipboard.

ClipboardText ScriptedClipboard::GetText() {
  record_.Add("Clipboard.GetText");
  // Not reset here, so each later read fails as well until the test clears it. GetSelectionText
  // does not look at it.
  if (failReadsWith) Raise(*failReadsWith);
  return {.bytes = contents, .unfitCharacters = unfitCharacters};
}

ClipboardText ScriptedClipboard::GetSelectionText() {
  record_.Add("Clipboard.GetSelectionText");
  return {.bytes = mouseSelection};
}

void ScriptedClipboard::Clear() {
  record_.Add("Clipboard.Clear");
  contents.clear();
  // The count belongs to the contents, so Clear and SetText both set it back along with them.
  unfitCharacters = 0;
}

void ScriptedClipboard::SetText(TextView text) {
  record_.Add("Clipboard.SetText");
  contents.assign(text);
  unfitCharacters = 0;
}

// Help.

void ScriptedHelpEngine::SetHelpFile(const std::string& path) {
  record_.Add("Help.SetHelpFile(" + path + ")");
  helpFile_ = path;
}

void ScriptedHelpEngine::Show(HelpCommand command, int topic) {
  // The command is recorded as its number, so reordering the enumeration would change the recorded
  // text.
  record_.Add("Help.Show(" + std::to_string(static_cast<int>(command)) + "," +
              std::to_string(topic) + ")");
  shown_.emplace_back(command, topic);
}

// Main window.

void ScriptedMainWindow::SetCaption(const std::string& caption) {
  record_.Add("Window.SetCaption(" + caption + ")");
  caption_ = caption;
}

std::string ScriptedMainWindow::Caption() const {
  // The getters record too, so a test that reads the caption through this method adds a call of
  // its own.
  record_.Add("Window.Caption");
  return caption_;
}

WindowState ScriptedMainWindow::State() const {
  record_.Add("Window.State");
  return state_;
}

void ScriptedMainWindow::SetState(WindowState state) {
  record_.Add("Window.SetState(" + std::to_string(static_cast<int>(state)) + ")");
  state_ = state;
}

WindowGeometry ScriptedMainWindow::Geometry() const {
  record_.Add("Window.Geometry");
  return geometry_;
}

void ScriptedMainWindow::SetHeight(int twips) {
  record_.Add("Window.SetHeight(" + std::to_string(twips) + ")");
  // The four setters each change one field and leave the others, so a move and a resize can come
  // in any order.
  geometry_.height = twips;
}

void ScriptedMainWindow::SetWidth(int twips) {
  record_.Add("Window.SetWidth(" + std::to_string(twips) + ")");
  geometry_.width = twips;
}

void ScriptedMainWindow::SetTop(int twips) {
  record_.Add("Window.SetTop(" + std::to_string(twips) + ")");
  geometry_.top = twips;
}

void ScriptedMainWindow::SetLeft(int twips) {
  record_.Add("Window.SetLeft(" + std::to_string(twips) + ")");
  geometry_.left = twips;
}

InnerArea ScriptedMainWindow::Inner() const {
  record_.Add("Window.Inner");
  // SetHeight and SetWidth change geometry_ only, so the inner area does not follow a resize.
  return inner_;
}

void ScriptedMainWindow::Show() {
  record_.Add("Window.Show");
  shown_ = true;
}

void ScriptedMainWindow::AcceptDroppedFiles() {
  record_.Add("Window.AcceptDroppedFiles");
  acceptsDroppedFiles_ = true;
}

void ScriptedMainWindow::Activate() {
  record_.Add("Window.Activate");
  ++activations_;
}

void ScriptedMainWindow::SetMenuChecked(std::string_view control, int index, bool checked) {
  record_.Add(MenuCall("Window.SetMenuChecked", control, index, checked));
  // Items are told apart by control name and index together; setting one again overwrites its
  // earlier state.
  checked_[{std::string(control), index}] = checked;
}

void ScriptedMainWindow::SetMenuEnabled(std::string_view control, int index, bool enabled) {
  record_.Add(MenuCall("Window.SetMenuEnabled", control, index, enabled));
  enabled_[{std::string(control), index}] = enabled;
}

void ScriptedMainWindow::SetBusyPointer(bool busy) {
  record_.Add(busy ? "Window.SetBusyPointer(true)" : "Window.SetBusyPointer(false)");
  // A plain flag, not a count: after two calls with true, one with false ends the busy state.
  busy_ = busy;
}

bool ScriptedMainWindow::MenuChecked(std::string_view control, int index) const {
  const auto found = checked_.find({std::string(control), index});
  // An item that was never set counts as unchecked. This query and MenuEnabled add nothing to the
  // record.
  return found != checked_.end() && found->second;
}

bool ScriptedMainWindow::MenuEnabled(std::string_view control, int index) const {
  const auto found = enabled_.find({std::string(control), index});
  // The default is the other way round here: an item that was never set counts as enabled.
  return found == enabled_.end() || found->second;
}

// The screen.

ScreenSize ScriptedScreen::Size() const {
  record_.Add("Screen.Size");
  return size_;
}

std::vector<InstalledFont> ScriptedScreen::InstalledFonts() const {
  record_.Add("Screen.InstalledFonts");
  return fonts_;
}

// The process.

std::string ScriptedProcess::ExecutableDirectory() const {
  record_.Add("Process.ExecutableDirectory");
  return executableDirectory_;
}

std::string ScriptedProcess::CommandLine() const {
  record_.Add("Process.CommandLine");
  return commandLine_;
}

std::string ScriptedProcess::UserStateFolder() const {
  record_.Add("Process.UserStateFolder");
  return userStateFolder_;
}

std::string ScriptedProcess::UserConfigFolder() const {
  record_.Add("Process.UserConfigFolder");
  return userConfigFolder_;
}

void ScriptedProcess::BeforeEnding() {
  // Recorded as "Process.EndProgram", not under the method's name, so searches of the record must
  // use that text. The call returns, and only ended_ shows that the program was to end.
  record_.Add("Process.EndProgram");
  ended_ = true;
}

// Files.

std::uint64_t ScriptedFileSystem::FileSize(const std::string& path) {
  record_.Add("Files.FileSize(" + path + ")");
  const auto found = files.find(path);
  // failingReads is not consulted, so a file can give its size here and still fail in ReadFile.
  if (found == files.end()) Raise(ErrFileNotFound);
  return found->second.size();
}

Text ScriptedFileSystem::ReadFile(const std::string& path) {
  record_.Add("Files.ReadFile(" + path + ")");
  // Tested before the lookup, so a path listed here raises its own error number even when no such
  // file is held.
  if (const auto failing = failingReads.find(path); failing != failingReads.end()) {
    Raise(failing->second);
  }
  const auto found = files.find(path);
  if (found == files.end()) Raise(ErrFileNotFound);
  return found->second;
}

void ScriptedFileSystem::ReplaceFile(const std::string& path, TextView bytes) {
  record_.Add("Files.ReplaceFile(" + path + ")");
  // Thrown before the map is touched, so the old contents survive a failed save.
  if (failSaves) throw SaveFailed("cannot write " + path + ": scripted failure");
  files[path] = Text(bytes);
}

// Not recorded. The inode comes from the path and the time from a hash of the contents, so storing
// the same bytes again keeps the identity, while a change of equal length still shows through the
// hash.
std::optional<FileIdentity> ScriptedFileSystem::Identify(const std::string& path) {
  const auto found = files.find(path);
  if (found == files.end()) return std::nullopt;
  // Another program's change shows as other contents under the same name.
  return FileIdentity{.device = 1,
                      .inode = std::hash<std::string>()(path),
                      .size = found->second.size(),
                      .modifiedSeconds = static_cast<std::int64_t>(std::hash<Text>()(found->second)),
                      .modifiedNanoseconds = 0};
}

bool ScriptedFileSystem::Exists(const std::string& path) {
  record_.Add("Files.Exists(" + path + ")");
  // Folders count only when listed in `folders`; holding a file below one does not make it exist.
  return files.contains(path) || folders.contains(path);
}

bool ScriptedFileSystem::FolderWritable(const std::string& folder) {
  record_.Add("Files.FolderWritable(" + folder + ")");
  // A folder is writable unless listed, even one that was never created.
  return !readOnlyFolders.contains(folder);
}

void ScriptedFileSystem::CreateFolder(const std::string& folder) {
  record_.Add("Files.CreateFolder(" + folder + ")");
  folders.insert(folder);
}

bool ScriptedFileSystem::CreateNewFile(const std::string& path, TextView bytes) {
  record_.Add("Files.CreateNewFile(" + path + ")");
  if (failSaves) throw SaveFailed("cannot create " + path + ": scripted failure");
  // The folder is what stands before the last slash: "/a/b.txt" is looked up as "/a". Without a
  // slash the whole path is compared.
  if (readOnlyFolders.contains(path.substr(0, path.find_last_of('/')))) {
    throw SaveFailed("cannot create " + path + ": Permission denied");
  }
  // emplace does not overwrite, so an existing file keeps its contents and the result is false.
  return files.emplace(path, Text(bytes)).second;
}

std::optional<Text> ScriptedFileSystem::ReadIfPresent(const std::string& path) {
  record_.Add("Files.ReadIfPresent(" + path + ")");
  // Nothing means the file cannot be read, while a file that is absent gives an empty text;
  // callers have to tell the two apart.
  if (failingReads.contains(path)) return std::nullopt;
  const auto found = files.find(path);
  return found == files.end() ? Text() : found->second;
}

bool ScriptedFileSystem::Store(const std::string& path, TextView bytes) {
  record_.Add("Files.Store(" + path + ")");
  files[path] = Text(bytes);
  return true;
}

bool ScriptedRecoveryCopies::Keep(const RecoveryCopy& copy) {
  record_.Add("Recovery.Keep(" + copy.document + ")");
  // Kept even when failKeeps makes the call report failure, so a test can still see which copy was
  // offered.
  kept = copy;
  return !failKeeps;
}

void ScriptedRecoveryCopies::Remove() {
  record_.Add("Recovery.Remove");
  kept.reset();
}

std::vector<LeftRecoveryCopy> ScriptedRecoveryCopies::LeftBehind() {
  record_.Add("Recovery.LeftBehind");
  return left;
}

void ScriptedRecoveryCopies::Discard(const LeftRecoveryCopy& copy) {
  record_.Add("Recovery.Discard(" + copy.file + ")");
  // Copies are matched by their file alone; when none matches, the list stays as it is.
  std::erase_if(left, [&](const LeftRecoveryCopy& each) { return each.file == copy.file; });
}

// The whole platform.

Platform ScriptedPlatform::Interfaces() { return Interfaces(files); }

// Swaps in another file system and keeps the remaining scripted parts; the overload without an
// argument passes the scripted files. The list fills Platform by position, so it must follow the
// order of its members.
Platform ScriptedPlatform::Interfaces(FileSystem& fileSystem) {
  return Platform{window, textBox, messageBox, dialogs, clipboard,
                  help,   fileSystem, screen, process, recovery};
}

}  // namespace tavelnor::scripted
