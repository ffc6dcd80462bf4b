/*
 * Carries window placement and text attributes between the settings file and the live window and
 * text box. Loading happens in two steps, with the choice of font name between them, so the
 * attributes must leave the name alone. Storing reads everything back from the window, the text
 * box and the shared state.
 */
#include "app/stored_settings.h"

#include <cstdio>

#include "core/messages/messages.h"
#include "core/settings/settings_file.h"

namespace tavelnor {

// Only reports: the load goes on afterwards. The message goes to standard error, so no dialog
// holds up the start.
void ReportUnreadableSettings(const PrivateProfile& profile, const std::string& path) {
  if (profile.Readable()) return;
  std::string line(messages::SettingsUnreadableBegin);
  line.append(path).append(messages::SettingsUnreadableEnd).append("\n");
  std::fputs(line.c_str(), stderr);
}

void ApplyStoredWindowPlacement(Editor& editor, const PrivateProfile& profile) {
  MainWindow& window = editor.platform.window;
  // The state is set before the four measures, so the geometry read below already reflects it.
  window.SetState(ReadWindowState(profile));

  // The defaults of the later keys take the window as the earlier ones have left it: the window
  // may have kept another size than the one stored (its smallest size, whole pixels).
  const ScreenSize screen = editor.platform.screen.Size();
  // Reads the geometry anew on every call, so it must run once per key and not with one geometry
  // taken beforehand. The width's default, for example, is worked out from a window that already
  // has its new height.
  const auto apply = [&](const PlacementKey& key, void (MainWindow::*set)(int)) {
    (window.*set)(ReadPlacement(profile, key, {.screen = screen, .window = window.Geometry()}));
  };
  // Size comes before position, so the defaults of top and left can build on the size the window
  // really took.
  apply(HeightKey, &MainWindow::SetHeight);
  apply(WidthKey, &MainWindow::SetWidth);
  apply(TopKey, &MainWindow::SetTop);
  apply(LeftKey, &MainWindow::SetLeft);
}

void ApplyStoredTextAttributes(Editor& editor, const PrivateProfile& profile) {
  const TextAttributes stored = ReadTextAttributes(profile);
  // Starts from the font now in the box, so the name set earlier for the current code survives.
  FontAttributes font = editor.platform.textBox.Font();
  font.size = stored.size;
  font.bold = stored.bold;
  font.italic = stored.italic;
  font.strikethrough = stored.strikethrough;
  font.underline = stored.underline;
  font.color = stored.color;
  editor.platform.textBox.SetFont(font);
}

// Font names come from the shared state, because the text box knows only the one on display. Must
// run while the window and text box still exist, since size, position and styles are read from
// them.
void StoreSettings(const Editor& editor, const PrivateProfile& profile) {
  const FontAttributes font = editor.platform.textBox.Font();
  const Settings settings{
      .windowState = editor.platform.window.State(),
      .placement = editor.platform.window.Geometry(),
      .text = {.size = font.size,
               .bold = font.bold,
               .italic = font.italic,
               .strikethrough = font.strikethrough,
               .underline = font.underline,
               .color = font.color},
      .fontNames = editor.state.FontNames,
      .currentCode = editor.state.CurrentCode,
  };
  WriteSettings(profile, settings);
}

}  // namespace tavelnor
