#pragma once
// The names of the menu control arrays whose items the commands check or disable at run time,
// shared by the command table that makes the items and the handlers that change them.
#include <string_view>

#include "core/korean/document_code.h"

namespace tavelnor {

inline constexpr std::string_view MenuCodeChange = "mnuCodeChange";
inline constexpr std::string_view MenuFontSelect = "mnuFontSelect";

// The index of a code's item in MenuCodeChange, and of the item of its font in MenuFontSelect.
constexpr int MenuIndexOf(DocumentCode code) {
  switch (code) {
    case DocumentCode::ShiftKs: return 0;
    case DocumentCode::Ks: return 1;
    case DocumentCode::Iso2022Kr: return 2;
  }
  return 0;
}

}  // namespace tavelnor
