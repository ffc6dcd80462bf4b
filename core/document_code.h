#pragma once
// The codes a document can hold Korean text in, and the special conversions of the next paste.
#include <string_view>

namespace tavelnor {

enum DocumentCode : int { CodeShiftKs = 0, CodeKs = 1, CodeIso2022Kr = 2 };

// ConversionMode values, compared whole and case-sensitively.
inline constexpr std::string_view ModeNone = "";
inline constexpr std::string_view ModeQuotedPrintable = "QP";
inline constexpr std::string_view ModeSevenBit = "Seven";
inline constexpr std::string_view ModeEudora = "Eudora";
inline constexpr std::string_view ModeNifty = "NIFTY";
inline constexpr std::string_view ModeShiftJis = "ShiftJIS";

}  // namespace tavelnor
