// tavelnor: the editor.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

#include "app/hangul_font_lists.h"
#include "app/program_places.h"
#include "core/messages/messages.h"
#include "core/messages/version_line.h"
#include "editor/command_line.h"
#include "editor/tavelnor_application.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/qt_process.h"
#include "platform/qt/system_font_families.h"
#include "platform/qt/toolkit_translations.h"

namespace tavelnor {
namespace {

void Print(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The files this copy uses follow from the program's folder, which a core application tells
// without a display.
int PrintHelp(int argc, char** argv) {
  const QCoreApplication application(argc, argv);
  PosixFileSystem files;
  const ProgramPlaces places = LocateProgramFiles(QtProcess(), files);
  Print(stdout, EditorHelpText(places.settingsFile, places.dataFolder));
  return 0;
}

void PrintLine(std::string_view line) { Print(stderr, std::string(line) + "\n"); }

// A display that is named but cannot be opened makes the toolkit abort while it starts, after
// a few lines of its own. The user gets one line and status 1 instead; when the toolkit does
// start, what it said on the way is passed on as it would have been.
struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage> heldMessages;
void HoldOrEndOnFatal(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    PrintLine(messages::EditorDisplayUnreachable);
    std::_Exit(1);
  }
  heldMessages.push_back({type, text});
}

int Edit(int argc, char** argv) {
  const QtMessageHandler toolkitMessages = qInstallMessageHandler(HoldOrEndOnFatal);
  QApplication application(argc, argv);
  qInstallMessageHandler(toolkitMessages);
  for (const HeldMessage& message : heldMessages) {
    toolkitMessages(message.type, QMessageLogContext(), message.text);
  }
  QApplication::setApplicationName(QStringLiteral("Tavelnor"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tavelnor"));
  InstallToolkitTranslations(application);
  QApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral("tavelnor"), QIcon(QStringLiteral(":/tavelnor-64.png"))));
  // QApplication has taken its own options out of argv; the rest are the program's, as bytes.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  TavelnorApplication editor(ScreenFontCatalog(ListScreenFonts(SystemFontFamilies(),
                                                               NamesInFontList(KwFontList),
                                                               NamesInFontList(KsFontList))),
                             arguments);
  return editor.Run();
}

}  // namespace
}  // namespace tavelnor

int main(int argc, char** argv) {
  using namespace tavelnor;
  switch (ReadEditorRequest(argc, argv)) {
    case EditorRequest::Help:
      return PrintHelp(argc, argv);
    case EditorRequest::Version:
      Print(stdout, VersionLine(messages::EditorName));
      return 0;
    case EditorRequest::Edit:
      break;
  }
  // Without a display the toolkit would abort: say what is missing instead.
  if (!DisplayAvailable([](const char* name) { return std::getenv(name); })) {
    PrintLine(messages::EditorNeedsDisplay);
    return 1;
  }
  return Edit(argc, argv);
}
