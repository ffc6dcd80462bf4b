#include "app/stored_settings.h"

#include "core/settings_file.h"

namespace tavelnor {

void ApplyStoredWindowPlacement(Editor& editor, const PrivateProfile& profile) {
  MainWindow& window = editor.platform.window;
  window.SetState(ReadWindowState(profile));

  // The defaults of the later keys take the values the earlier ones have just set.
  PlacementBasis basis{.screen = window.Screen(), .window = {}};
  basis.window.height = ReadPlacement(profile, HeightKey, basis);
  window.SetHeight(basis.window.height);
  basis.window.width = ReadPlacement(profile, WidthKey, basis);
  window.SetWidth(basis.window.width);
  basis.window.top = ReadPlacement(profile, TopKey, basis);
  window.SetTop(basis.window.top);
  basis.window.left = ReadPlacement(profile, LeftKey, basis);
  window.SetLeft(basis.window.left);
}

void ApplyStoredTextAttributes(Editor& editor, const PrivateProfile& profile) {
  const TextAttributes stored = ReadTextAttributes(profile);
  FontAttributes font = editor.platform.textBox.Font();
  font.size = stored.size;
  font.bold = stored.bold;
  font.italic = stored.italic;
  font.strikethrough = stored.strikethrough;
  font.underline = stored.underline;
  font.color = stored.color;
  editor.platform.textBox.SetFont(font);
}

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
