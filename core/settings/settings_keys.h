#pragma once
// The keys of the settings file: each key's name, how it is read, its default and its stored
// form, in one table.
#include <cstddef>

#include "core/korean/document_code.h"
#include "core/text/text.h"
#include "core/settings/window_geometry.h"

namespace tavelnor {

inline constexpr TextView SettingsSection = "Tavelnor";

// Text values are read into a buffer of this size, so at most 254 bytes of them remain.
inline constexpr std::size_t SettingsTextBufferSize = 255;

// What a default of the window's placement depends on: the screen, and the window's outer
// geometry as it is at the moment the key is read (the keys are applied one by one, in table
// order, so Top is centred with the height already set).
struct PlacementBasis {
  ScreenSize screen;
  WindowGeometry window;
};

// Read as an integer; stored as a decimal integer.
struct IntegerKey {
  TextView name;
  int fallback;
};

// The values a placement is taken in; a stored value outside is moved to the nearer end.
struct PlacementRange {
  int lowest;
  int highest;
};

// A placement of the window in twips: read as an integer and kept within its range; stored as
// a decimal integer; its default computed from the basis and rounded, halves to even.
struct PlacementKey {
  TextView name;
  int (*fallback)(const PlacementBasis& basis);
  PlacementRange (*range)(const ScreenSize& screen);
};

// A style of the text: read as an integer, any non-zero value meaning on, 0 when missing;
// stored as "-1" on, "0" off.
struct FlagKey {
  TextView name;
};

// Read as text (254 bytes, cut by TrimNul); stored as it is.
struct TextKey {
  TextView name;
  TextView fallback;
};

// Read as text, then converted by ReadNumber; stored as a decimal, with a fraction when there
// is one.
struct NumberKey {
  TextView name;
  TextView fallback;
};

// How CurrentCode stores a document code.
constexpr int StoredNumberOf(DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return 0;
    case DocumentCode::Ks: return 1;
    case DocumentCode::Iso2022Kr: return 2;
  }
  return 0;
}

int DefaultHeight(const PlacementBasis& basis);  // screen height x 0.8
int DefaultWidth(const PlacementBasis& basis);   // screen width x 0.6
int DefaultTop(const PlacementBasis& basis);     // (screen height - window height) / 2
int DefaultLeft(const PlacementBasis& basis);    // (screen width - window width) / 2

// A window is at most as large as the screen, and its top-left corner lies within a screen's
// extent of it on every side (room for a screen to the left of it and one to the right), so a
// hand-edited value neither loses the window nor overflows a conversion of units.
PlacementRange HeightRange(const ScreenSize& screen);
PlacementRange WidthRange(const ScreenSize& screen);
PlacementRange TopRange(const ScreenSize& screen);
PlacementRange LeftRange(const ScreenSize& screen);

// The fifteen keys of section "Tavelnor", in the order they are read at load.
inline constexpr IntegerKey WindowStateKey{"WindowState", static_cast<int>(WindowState::Normal)};
inline constexpr PlacementKey HeightKey{"Height", DefaultHeight, HeightRange};
inline constexpr PlacementKey WidthKey{"Width", DefaultWidth, WidthRange};
inline constexpr PlacementKey TopKey{"Top", DefaultTop, TopRange};
inline constexpr PlacementKey LeftKey{"Left", DefaultLeft, LeftRange};
inline constexpr IntegerKey CurrentCodeKey{"CurrentCode", StoredNumberOf(DocumentCode::ShiftKs)};
// The Shift-KS font, the KS font, and the font of ISO-2022-KR and any other text.
inline constexpr PerDocumentCode<TextKey> FontNameKeys{{{
    {"KWFontName", ""},
    {"KSFontName", ""},
    {"OtherFontName", ""},
}}};
inline constexpr NumberKey FontSizeKey{"FontSize", "12"};
// The sizes the font dialog takes, in points; a stored size past them is read as the nearest.
inline constexpr double SmallestFontSize = 1;
inline constexpr double LargestFontSize = 1638;
inline constexpr FlagKey FontBoldKey{"FontBold"};
inline constexpr FlagKey FontItalicKey{"FontItalic"};
inline constexpr FlagKey FontStrikethruKey{"FontStrikethru"};
inline constexpr FlagKey FontUnderlineKey{"FontUnderline"};
// The system's window-text colour.
inline constexpr NumberKey FontColorKey{"FontColor", "&H80000008"};

}  // namespace tavelnor
