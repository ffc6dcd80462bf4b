#pragma once
// The built-in lists of known Hangul fonts, one for the fonts of Shift-KS and one for those of KS
// Code. Each is one text with every name between 「 and 」; names are UTF-8, as the platform
// reports fonts.
#include <string>
#include <string_view>
#include <vector>

#include "core/korean/document_code.h"
#include "core/text/text.h"

namespace tavelnor {

inline constexpr std::string_view KwFontList =
    "「標準ハングル」「ＫＳ韓国明朝」「ＫＳ韓国ゴシック」"
    "「OMKSｺﾞｼｯｸ」「OMKS丸ｺﾞｼｯｸ」「OMKS宮書」「OMKS明朝」";
inline constexpr std::string_view KsFontList =
    "「GulimChe」「DotumChe」「BatangChe」「GungsuhChe」"
    "「Gulim」「Dotum」「Batang」「Gungsuh」"
    "「KS Gothic」「KS Mincho」「KS P Gothic」「KS P Mincho」";

// True when `name` occurs in `list` as a run of whole characters, case-sensitively. The brackets
// take no part, so a part of a listed name belongs too ("Dotum" in "DotumChe"). An empty name
// belongs to no list.
bool BelongsToFontList(std::string_view list, std::string_view name);

// The names of a font list text, in order.
std::vector<std::string> NamesInFontList(std::string_view list);

// The list of the fonts of Shift-KS, or else of KS Code, as the refusal message shows it: its
// names in groups, one group to a line, the lines joined by CrLf.
Text FontListForDisplay(DocumentCode code);

}  // namespace tavelnor
