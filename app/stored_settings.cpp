#include "app/stored_settings.h"

#include "core/settings_file.h"

namespace tavelnor {

void ApplyStoredWindowPlacement(Editor& editor, const PrivateProfile& profile) {
  MainWindow& window = editor.platform.window;
  window.SetState(ReadWindowState(profile));

  const ScreenSize screen = window.Screen();
  PlacementBasis basis{.screen = {.width = double(screen.width), .height = double(screen.height)},
                       .windowHeight = 0,
                       .windowWidth = 0};
  basis.windowHeight = ReadPlacement(profile, HeightKey, basis);
  window.SetHeight(basis.windowHeight);
  basis.windowWidth = ReadPlacement(profile, WidthKey, basis);
  window.SetWidth(basis.windowWidth);
  window.SetTop(ReadPlacement(profile, TopKey, basis));
  window.SetLeft(ReadPlacement(profile, LeftKey, basis));
}

void ApplyStoredTextAttributes(Editor& editor, const PrivateProfile& profile) {
  const TextAttributes stored = ReadTextAttributes(profile);
  FontAttributes font = editor.platform.textBox.Font();
  font.size = stored.size;
  font.bold = stored.bold;
  font.italic = stored.italic;
  font.strikethrough = stored.strikethru;
  font.underline = stored.underline;
  font.color = stored.color;
  editor.platform.textBox.SetFont(font);
}

void StoreSettings(const Editor& editor, const PrivateProfile& profile) {
  const WindowGeometry geometry = editor.platform.window.Geometry();
  const FontAttributes font = editor.platform.textBox.Font();
  Settings settings{
      .windowState = editor.platform.window.State(),
      .placement = {.top = geometry.top,
                    .left = geometry.left,
                    .height = geometry.height,
                    .width = geometry.width},
      .text = {.size = font.size,
               .bold = font.bold,
               .italic = font.italic,
               .strikethru = font.strikethrough,
               .underline = font.underline,
               .color = font.color},
      .fontNames = editor.state.FontNames,
      .currentCode = editor.state.CurrentCode,
  };
  WriteSettings(profile, settings);
}

}  // namespace tavelnor
