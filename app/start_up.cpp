#include "app/start_up.h"

#include <string>

#include "app/hangul_fonts.h"
#include "app/program_places.h"
#include "app/recovery.h"
#include "app/stored_settings.h"
#include "core/settings/font_family_name.h"
#include "core/messages/messages.h"
#include "core/settings/private_profile.h"
#include "core/settings/program_files.h"
#include "core/settings/settings_file.h"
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
  editor.platform.window.SetMenuChecked(MenuCodeChange, MenuIndexOf(editor.state.CurrentCode),
                                        true);
}

// The code to hold the document in when `code` has no font: the other Hangul code, and KS Code
// in place of ISO-2022-KR.
DocumentCode OtherHangulCode(DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return DocumentCode::Ks;
    case DocumentCode::Ks: return DocumentCode::ShiftKs;
    case DocumentCode::Iso2022Kr: return DocumentCode::Ks;
  }
  return DocumentCode::ShiftKs;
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
  SetUpEditor(editor);
  editor.platform.window.Show();
  const std::string path = CommandLinePath(editor.platform.process);
  if (!path.empty()) LoadFile(editor, path, false);
  editor.platform.window.AcceptDroppedFiles();
  OfferLeftRecoveryCopies(editor);
}

void SetUpEditor(Editor& editor) {
  SharedState& state = editor.state;
  MainWindow& window = editor.platform.window;
  // Set by hand rather than by a guard: the end for a missing font leaves the pointer as it is.
  window.SetBusyPointer(true);
  SetPathsAndHelpFile(editor);
  state.DocumentModified = false;

  const PrivateProfile profile(state.IniPath, editor.platform.files);
  ReportUnreadableSettings(profile, state.IniPath);
  ApplyStoredWindowPlacement(editor, profile);
  state.CurrentCode = ReadCurrentCode(profile);
  state.FontNames = ReadFontNames(profile);
  // Names stored with the toolkit's foundry tag by earlier versions name the family.
  for (std::string& name : state.FontNames) name = std::string(WithoutFoundryTag(name));
  CheckHangulFonts(editor);

  const PerDocumentCode<std::string>& fonts = state.FontNames;
  if (fonts[DocumentCode::ShiftKs].empty() && fonts[DocumentCode::Ks].empty()) {
    EndForMissingHangulFont(editor);
  }
  if (fonts[state.CurrentCode].empty()) state.CurrentCode = OtherHangulCode(state.CurrentCode);
  ShowFontOfCurrentCode(editor);
  for (const DocumentCode code : {DocumentCode::ShiftKs, DocumentCode::Ks}) {
    if (fonts[code].empty()) window.SetMenuEnabled(MenuFontSelect, MenuIndexOf(code), false);
  }
  ApplyStoredTextAttributes(editor, profile);
  window.SetBusyPointer(false);
}

void FitTextBoxToWindow(Editor& editor) {
  const InnerArea inner = editor.platform.window.Inner();
  editor.platform.textBox.SetSize(inner.width, inner.height);
}

bool MayClose(Editor& editor) { return ConfirmSave(editor) != SaveAnswer::Cancel; }

void ShutDown(Editor& editor) {
  // The close question was answered: the text was saved or given up.
  editor.platform.recovery.Remove();
  CloseWithSettings(editor, 0);
}

void CloseWithSettings(Editor& editor, int exitStatus) {
  editor.platform.help.Show(HelpCommand::Quit);
  // The user's configuration folder may not hold the settings folder yet.
  editor.platform.files.CreateFolder(SettingsFolder(editor.state));
  StoreSettings(editor, PrivateProfile(editor.state.IniPath, editor.platform.files));
  editor.platform.process.EndProgram(exitStatus);
}

void NoteTypedCharacter(Editor& editor, int keyAscii) {
  if (keyAscii != EscapeKey) editor.state.DocumentModified = true;
}

void Exit(Editor& editor) {
  if (MayClose(editor)) ShutDown(editor);
}

}  // namespace tavelnor
