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
  const MembershipCase cases[] = {
      {"WholeShiftKsName", KwFontList, "ＫＳ韓国明朝", true},
      {"HalfWidthKatakanaName", KwFontList, "OMKS丸ｺﾞｼｯｸ", true},
      {"WholeKsName", KsFontList, "GulimChe", true},
      {"PartOfLongerName", KsFontList, "Dotum", true},
      {"PartInsideName", KsFontList, "umCh", true},
      {"AcrossTheBrackets", KsFontList, "Che」「Dotum", true},
      {"CaseDiffers", KsFontList, "gulimche", false},
      {"NotListed", KsFontList, "Noto Sans CJK KR", false},
      {"KsNameNotInShiftKsList", KwFontList, "GulimChe", false},
      {"ShiftKsNameNotInKsList", KsFontList, "標準ハングル", false},
      {"Empty", KsFontList, "", false},
      // "ン" is E3 83 B3: its last two bytes alone are not a character of the list.
      {"TailOfDoubleByteCharacter", KwFontList, "\x83\xB3", false},
      {"HeadOfDoubleByteCharacter", KwFontList, "\xE3\x83", false},
      {"NameEndingInsideCharacter", KwFontList, "標準ハングル\xE3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BelongsToFontList(c.list, c.fontName), c.belongs);
  }
}

TEST(FontListForDisplay, GroupsNamesIntoLines) {
  EXPECT_EQ(FontListForDisplay(FontKindShiftKs),
            "「標準ハングル」「ＫＳ韓国明朝」「ＫＳ韓国ゴシック」\r\n"
            "「OMKSｺﾞｼｯｸ」「OMKS丸ｺﾞｼｯｸ」「OMKS宮書」「OMKS明朝」");
  EXPECT_EQ(FontListForDisplay(FontKindKs),
            "「GulimChe」「DotumChe」「BatangChe」「GungsuhChe」\r\n"
            "「Gulim」「Dotum」「Batang」「Gungsuh」\r\n"
            "「KS Gothic」「KS Mincho」「KS P Gothic」「KS P Mincho」");
}

TEST(FontListNames, EveryNameBetweenItsBracketsInOrder) {
  EXPECT_EQ(NamesInFontList("「標準ハングル」「OMKSｺﾞｼｯｸ」「KS P Gothic」"),
            (std::vector<std::string>{"標準ハングル", "OMKSｺﾞｼｯｸ", "KS P Gothic"}));
  EXPECT_TRUE(NamesInFontList("").empty());
  EXPECT_EQ(NamesInFontList("「a」「unclosed"), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace tavelnor
