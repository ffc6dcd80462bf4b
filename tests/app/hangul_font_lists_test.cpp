/*
 * Checks the bracketed font lists through three independent functions: a membership search, a
 * display form broken into lines, and a split into single names. Membership looks for the name as
 * a run of whole characters in the list text itself, brackets included, so a part of a listed name
 * also belongs. The tests share no state and need no order.
 */
#include "app/hangul_font_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelnor {
namespace {

struct MembershipCase {
  const char* name;
  std::string_view list;
  std::string fontName;
  bool belongs;
};

TEST(FontListMembership, RunOfWholeCharactersComparedExactly) {
  // "Dotum" belongs because it lies inside "DotumChe" as well as standing alone, and "Che」「Dotum"
  // because the brackets are searched like other characters. The empty name would be found in any
  // text, so it needs an answer of its own, which is false.
  const MembershipCase cases[] = {
      {.name = "WholeShiftKsName", .list = KwFontList, .fontName = "ＫＳ韓国明朝", .belongs = true},
      {.name = "HalfWidthKatakanaName",
       .list = KwFontList,
       .fontName = "OMKS丸ｺﾞｼｯｸ",
       .belongs = true},
      {.name = "WholeKsName", .list = KsFontList, .fontName = "GulimChe", .belongs = true},
      {.name = "PartOfLongerName", .list = KsFontList, .fontName = "Dotum", .belongs = true},
      {.name = "PartInsideName", .list = KsFontList, .fontName = "umCh", .belongs = true},
      {.name = "AcrossTheBrackets",
       .list = KsFontList,
       .fontName = "Che」「Dotum",
       .belongs = true},
      {.name = "CaseDiffers", .list = KsFontList, .fontName = "gulimche", .belongs = false},
      {.name = "NotListed", .list = KsFontList, .fontName = "Noto Sans CJK KR", .belongs = false},
      {.name = "KsNameNotInShiftKsList",
       .list = KwFontList,
       .fontName = "GulimChe",
       .belongs = false},
      {.name = "ShiftKsNameNotInKsList",
       .list = KsFontList,
       .fontName = "標準ハングル",
       .belongs = false},
      {.name = "Empty", .list = KsFontList, .fontName = "", .belongs = false},
      // "ン" is E3 83 B3: its last two bytes alone are not a character of the list.
      {.name = "TailOfDoubleByteCharacter",
       .list = KwFontList,
       .fontName = "\x83\xB3",
       .belongs = false},
      {.name = "HeadOfDoubleByteCharacter",
       .list = KwFontList,
       .fontName = "\xE3\x83",
       .belongs = false},
      {.name = "NameEndingInsideCharacter",
       .list = KwFontList,
       .fontName = "標準ハングル\xE3",
       .belongs = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BelongsToFontList(c.list, c.fontName), c.belongs);
  }
}

TEST(FontListForDisplay, GroupsNamesIntoLines) {
  // The break stands between two names and none follows the last line, so a caller that adds text
  // must bring its own line end.
  EXPECT_EQ(FontListForDisplay(DocumentCode::ShiftKs),
            "「標準ハングル」「ＫＳ韓国明朝」「ＫＳ韓国ゴシック」\r\n"
            "「OMKSｺﾞｼｯｸ」「OMKS丸ｺﾞｼｯｸ」「OMKS宮書」「OMKS明朝」");
  EXPECT_EQ(FontListForDisplay(DocumentCode::Ks),
            "「GulimChe」「DotumChe」「BatangChe」「GungsuhChe」\r\n"
            "「Gulim」「Dotum」「Batang」「Gungsuh」\r\n"
            "「KS Gothic」「KS Mincho」「KS P Gothic」「KS P Mincho」");
}

TEST(FontListNames, EveryNameBetweenItsBracketsInOrder) {
  EXPECT_EQ(NamesInFontList("「標準ハングル」「OMKSｺﾞｼｯｸ」「KS P Gothic」"),
            (std::vector<std::string>{"標準ハングル", "OMKSｺﾞｼｯｸ", "KS P Gothic"}));
  EXPECT_TRUE(NamesInFontList("").empty());
  // A name counts once its closing bracket is found: "「a」「unclosed" gives "a" and drops the rest.
  EXPECT_EQ(NamesInFontList("「a」「unclosed"), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tavelnor
