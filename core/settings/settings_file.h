#pragma once
// Reading and writing the program's settings: plain values in, plain values out. The start-up
// code applies what it reads to the window; the close code gathers what it writes from it.
#include <cstdint>

#include "core/settings/private_profile.h"
#include "core/settings/settings_keys.h"
#include "core/text/text.h"
#include "core/settings/window_geometry.h"

namespace tavelnor {

// The text box's font attributes other than its name.
struct TextAttributes {
  double size = 0;  // points, possibly fractional
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool underline = false;
  std::int32_t color = 0;  // 0x00BBGGRR, or 0x80000000 + a system colour's index
};

// Everything the close writes.
struct Settings {
  WindowState windowState = WindowState::Normal;
  WindowGeometry placement;  // the normal-state rectangle, written only in the normal state
  TextAttributes text;
  PerDocumentCode<Text> fontNames;
  DocumentCode currentCode = DocumentCode::ShiftKs;
};

// A stored value other than minimised or maximised reads as normal.
WindowState ReadWindowState(const PrivateProfile& profile);

// One of HeightKey, WidthKey, TopKey, LeftKey, kept within the key's range on the basis's
// screen. Read them in that order, applying each to the window before taking the basis for the
// next.
int ReadPlacement(const PrivateProfile& profile, const PlacementKey& key,
                  const PlacementBasis& basis);

// A stored number that is no document code's reads as Shift-KS.
DocumentCode ReadCurrentCode(const PrivateProfile& profile);

PerDocumentCode<Text> ReadFontNames(const PrivateProfile& profile);

// Size, the four styles and colour. A colour outside 32 bits wraps around, as its stored
// unsigned and signed forms mean the same colour.
TextAttributes ReadTextAttributes(const PrivateProfile& profile);

// Writes the window state; then, only in the normal state, top, left, height and width; then
// the text attributes; then the three font names; then CurrentCode as given. A write that
// fails is skipped and the rest go on.
void WriteSettings(const PrivateProfile& profile, const Settings& settings);

}  // namespace tavelnor
