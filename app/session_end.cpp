#include "app/session_end.h"

#include <cstdio>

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

std::string SettingsFolder(const SharedState& state) {
  const std::size_t separator = state.IniPath.find_last_of('/');
  return separator == std::string::npos ? std::string() : state.IniPath.substr(0, separator + 1);
}

bool AnswerLogoutRequest(Editor& editor) {
  if (!MayClose(editor)) return true;
  ShutDown(editor);
}

void EndForTerminationSignal(Editor& editor) {
  if (editor.state.DocumentModified) KeepChangedDocument(editor);
  ShutDown(editor);
}

}  // namespace tavelnor
