#include "app/start_up.h"

#include <cstdlib>
#include <string>

#include "app/hangul_fonts.h"
#include "app/program_places.h"
#include "app/stored_settings.h"
#include "core/messages.h"
#include "core/private_profile.h"
#include "core/program_files.h"
#include "core/settings_file.h"
#include "document/caption.h"
#include "document/document_state.h"
#include "document/menu_controls.h"
#include "document/notice.h"
#include "document/open_file.h"

namespace tavelnor {
namespace {

constexpr int EscapeKey = 27;

void SetPathsAndHelpFile(Editor& editor) {
  const ProgramPlaces places = LocateProgramFiles(editor.platform.process, editor.platform.files);
  editor.state.IniPath = places.settingsFile;
  editor.platform.help.SetHelpFile(places.dataFolder + std::string(HelpFileName));
  editor.state.ConvDatPath = places.dataFolder + std::string(ConvDatFileName);
}

[[noreturn]] void EndForMissingHangulFont(Editor& editor) {
  ShowNotice(editor, Text(messages::NoHangulFont) + Text(CrLf) + Text(messages::ProgramEnds),
             MessageIcon::Stop, messages::ErrorTitle);
  editor.platform.process.EndProgram();
}

void ShowFontOfCurrentCode(Editor& editor) {
  FontAttributes font = editor.platform.textBox.Font();
  font.name = editor.state.FontNames[editor.state.CurrentCode];
  editor.platform.textBox.SetFont(font);
  editor.platform.window.SetMenuChecked(MenuCodeChange, editor.state.CurrentCode, true);
}

// The path named on the command line, without the blanks at its end. Its case is kept: file
// names are case-sensitive here, and only the caption shows the path in lower case.
std::string CommandLinePath(const Process& process) {
  std::string path = process.CommandLine();
  path.erase(path.find_last_not_of(' ') + 1);
  return path;
}

}  // namespace

void StartUp(Editor& editor) {
  // The window is created untitled; the load handler and the loads after it build on that.
  ShowUntitledCaption(editor);
  Form_Load(editor);
  editor.platform.window.Show();
  const std::string path = CommandLinePath(editor.platform.process);
  if (!path.empty()) LoadFile(editor, path, false);
  editor.platform.window.AcceptDroppedFiles();
}

void Form_Load(Editor& editor) {
  SharedState& state = editor.state;
  MainWindow& window = editor.platform.window;
  // Set by hand rather than by a guard: the end for a missing font leaves the pointer as it is.
  window.SetBusyPointer(true);
  SetPathsAndHelpFile(editor);
  state.DocumentModified = false;

  const PrivateProfile profile(state.IniPath);
  ApplyStoredWindowPlacement(editor, profile);
  state.CurrentCode = ReadCurrentCode(profile);
  state.FontNames = ReadFontNames(profile);
  CheckHangulFonts(editor);

  if (state.FontNames[CodeShiftKs].empty() && state.FontNames[CodeKs].empty()) {
    EndForMissingHangulFont(editor);
  }
  if (state.FontNames[state.CurrentCode].empty()) {
    state.CurrentCode = std::abs(state.CurrentCode - 1);
  }
  ShowFontOfCurrentCode(editor);
  for (const int kind : {CodeShiftKs, CodeKs}) {
    if (state.FontNames[kind].empty()) window.SetMenuEnabled(MenuFontSelect, kind, false);
  }
  ApplyStoredTextAttributes(editor, profile);
  window.SetBusyPointer(false);
}

void Form_Resize(Editor& editor) {
  const InnerArea inner = editor.platform.window.Inner();
  editor.platform.textBox.SetSize(inner.width, inner.height);
}

void Form_QueryUnload(Editor& editor, bool& cancel) {
  if (ConfirmSave(editor) == ResultCancel) cancel = true;
}

void Form_Unload(Editor& editor) {
  if (editor.state.CurrentCode > CodeIso2022Kr) editor.state.CurrentCode = CodeShiftKs;
  editor.platform.help.Show(HelpCommand::Quit);
  // The user's configuration folder may not hold the settings folder yet.
  editor.platform.files.CreateFolder(SettingsFolder(editor.state));
  StoreSettings(editor, PrivateProfile(editor.state.IniPath));
  editor.platform.process.EndProgram();
}

void HangulTextBox_KeyPress(Editor& editor, int keyAscii) {
  if (keyAscii != EscapeKey) editor.state.DocumentModified = true;
}

void mnuEnd_Click(Editor& editor) {
  if (ConfirmSave(editor) == ResultCancel) return;
  Form_Unload(editor);
}

}  // namespace tavelnor
