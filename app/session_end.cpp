#include "app/session_end.h"

#include <cstdio>

#include "app/program_places.h"
#include "app/start_up.h"
#include "core/messages.h"
#include "platform/file_system.h"

namespace tavelnor {
namespace {

// More than any folder holds of them; past it the document is not kept.
constexpr int SaveNameAttempts = 1000;

std::string SaveNameBase(const Editor& editor) {
  if (editor.state.CurrentFileName.empty()) return SettingsFolder(editor.state) + "tavelnor.save";
  return editor.state.CurrentFileName + ".save";
}

// Nobody can be told of a failure now but standard error.
void ReportNotKept(std::string_view why, std::string_view detail) {
  std::string line(messages::SessionEndNotKept);
  line.append(why).append(detail).append("\n");
  std::fputs(line.c_str(), stderr);
}

void KeepChangedDocument(Editor& editor) {
  // The settings folder of an installed editor may not exist before its first close.
  if (editor.state.CurrentFileName.empty()) {
    editor.platform.files.CreateFolder(SettingsFolder(editor.state));
  }
  const std::string base = SaveNameBase(editor);
  const Text bytes = editor.platform.textBox.GetText();
  try {
    for (int attempt = 0; attempt < SaveNameAttempts; ++attempt) {
      const std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
      if (editor.platform.files.CreateNewFile(name, bytes)) return;
    }
    ReportNotKept(messages::SessionEndNamesTaken, base);
  } catch (const SaveFailed& failure) {
    ReportNotKept("", failure.what());
  }
}

}  // namespace

bool AnswerLogoutRequest(Editor& editor) {
  if (!MayClose(editor)) return true;
  ShutDown(editor);
}

void EndForTerminationSignal(Editor& editor) {
  if (editor.state.DocumentModified) KeepChangedDocument(editor);
  ShutDown(editor);
}

}  // namespace tavelnor
