#include "app/session_end.h"

#include <cstdio>

#include "app/program_places.h"
#include "app/recovery.h"
#include "app/start_up.h"
#include "core/messages/messages.h"
#include "platform/file_system.h"

namespace tavelnor {
namespace {

// More than any folder holds of them; past it the document is not kept.
constexpr int SaveNameAttempts = 1000;

std::string SaveNameBase(const Editor& editor) {
  if (editor.state.CurrentFileName.empty()) return SettingsFolder(editor.state) + "tavelnor.save";
  return editor.state.CurrentFileName + ".save";
}

// The same name in the user's state folder, for a document whose folder takes no file.
std::string SpareSaveNameBase(const Editor& editor, const std::string& folder) {
  const std::string& name = editor.state.CurrentFileName;
  if (name.empty()) return folder + "tavelnor.save";
  return folder + name.substr(name.find_last_of('/') + 1) + ".save";
}

// Nobody can be told of a failure now but standard error.
void ReportNotKept(std::string_view why, std::string_view detail) {
  std::string line(messages::SessionEndNotKept);
  line.append(why).append(detail).append("\n");
  std::fputs(line.c_str(), stderr);
}

// Keeps `bytes` as `base` or the first free numbered name after it. True when kept; otherwise
// `why` tells what stood in the way.
bool KeepUnder(FileSystem& files, const std::string& base, TextView bytes, std::string& why) {
  try {
    for (int attempt = 0; attempt < SaveNameAttempts; ++attempt) {
      const std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
      if (files.CreateNewFile(name, bytes)) return true;
    }
    why = std::string(messages::SessionEndNamesTaken) + base;
  } catch (const SaveFailed& failure) {
    why = failure.what();
  }
  return false;
}

// Beside the document, or where its folder takes no file, in the user's state folder. False
// when it could be kept nowhere (told on standard error).
bool KeepChangedDocument(Editor& editor) {
  FileSystem& files = editor.platform.files;
  // The settings folder of an installed editor may not exist before its first close.
  if (editor.state.CurrentFileName.empty()) files.CreateFolder(SettingsFolder(editor.state));
  const Text bytes = editor.platform.textBox.GetText();
  std::string why;
  if (KeepUnder(files, SaveNameBase(editor), bytes, why)) return true;
  const std::string stateFolder = editor.platform.process.UserStateFolder();
  if (!stateFolder.empty()) {
    files.CreateFolder(stateFolder);
    std::string spareWhy;
    if (KeepUnder(files, SpareSaveNameBase(editor, stateFolder), bytes, spareWhy)) return true;
    why.append("; ").append(spareWhy);
  }
  ReportNotKept("", why);
  return false;
}

}  // namespace

bool AnswerLogoutRequest(Editor& editor) {
  if (!MayClose(editor)) return true;
  ShutDown(editor);
}

void EndForTerminationSignal(Editor& editor) {
  const bool kept = !editor.state.DocumentModified || KeepChangedDocument(editor);
  // Nobody chose to save or to give up the text: its recovery copy stays for the next start.
  KeepRecoveryCopy(editor);
  CloseWithSettings(editor, kept ? 0 : 1);
}

}  // namespace tavelnor
