/*
 * Pins down how installed families and two lists of Korean names become the list of screen fonts,
 * and which installed family draws a name that is not installed. Listed runs ListScreenFonts over
 * the two name lists below and flattens each font to a Shown row, so a whole result, order
 * included, compares with one ==. The last test puts such a list in a ScreenFontCatalog and looks
 * names up in it.
 */
#include "platform/qt/screen_fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelnor {
namespace {

// The order counts: substitutes are expected list by list, Shift-KS first, each in the order given
// here.
const std::vector<std::string> ShiftKsNames = {"標準ハングル", "ＫＳ韓国明朝"};
const std::vector<std::string> KsNames = {"GulimChe", "Batang"};

struct Shown {
  std::string name;
  FontCharset charset;
  std::string drawingFamily;
  bool operator==(const Shown&) const = default;
};

// The two flags of a family say whether it is Korean and whether it is monospaced.
std::vector<Shown> Listed(const std::vector<SystemFontFamily>& families) {
  std::vector<Shown> shown;
  for (const ScreenFont& font : ListScreenFonts(families, ShiftKsNames, KsNames)) {
    shown.push_back({font.font.name, font.font.charset, font.drawingFamily});
  }
  return shown;
}

TEST(ScreenFonts, SystemFamiliesFirstThenSubstitutesDrawnByAMonospacedKoreanFamily) {
  const std::vector<Shown> expected = {
      {"DejaVu Sans", FontCharset::Japanese, "DejaVu Sans"},
      {"NanumGothic", FontCharset::Japanese, "NanumGothic"},
      {"NanumGothicCoding", FontCharset::Japanese, "NanumGothicCoding"},
      {"標準ハングル", FontCharset::ShiftKs, "NanumGothicCoding"},
      {"ＫＳ韓国明朝", FontCharset::ShiftKs, "NanumGothicCoding"},
      {"GulimChe", FontCharset::Ks, "NanumGothicCoding"},
      {"Batang", FontCharset::Ks, "NanumGothicCoding"},
  };
  // NanumGothic is Korean and comes first, but the monospaced NanumGothicCoding draws the
  // substitutes.
  EXPECT_EQ(Listed({{"DejaVu Sans", false, false},
                    {"NanumGothic", true, false},
                    {"NanumGothicCoding", true, true}}),
            expected);
}

TEST(ScreenFonts, WithoutAMonospacedKoreanFamilyTheFirstKoreanFamilyDraws) {
  const std::vector<Shown> listed =
      Listed({{"DejaVu Sans Mono", false, true}, {"NanumMyeongjo", true, false}});
  // Two families and four substitutes; the assertion also guards the index below.
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[2], (Shown{"標準ハングル", FontCharset::ShiftKs, "NanumMyeongjo"}));
}

TEST(ScreenFonts, NoKoreanFamilyMeansNoSubstitutes) {
  const std::vector<Shown> expected = {{"DejaVu Sans", FontCharset::Japanese, "DejaVu Sans"}};
  // Being monospaced is not enough to draw substitutes.
  EXPECT_EQ(Listed({{"DejaVu Sans", false, true}}), expected);
}

TEST(ScreenFonts, ARealFamilyWithAListedNameWinsAndTakesThatListsCharset) {
  // Batang appears once, in its place among the families and drawn by itself, so only three
  // substitutes follow.
  const std::vector<Shown> expected = {
      {"Batang", FontCharset::Ks, "Batang"},
      {"NanumGothicCoding", FontCharset::Japanese, "NanumGothicCoding"},
      {"標準ハングル", FontCharset::ShiftKs, "NanumGothicCoding"},
      {"ＫＳ韓国明朝", FontCharset::ShiftKs, "NanumGothicCoding"},
      {"GulimChe", FontCharset::Ks, "NanumGothicCoding"},
  };
  EXPECT_EQ(Listed({{"Batang", true, false}, {"NanumGothicCoding", true, true}}), expected);
}

TEST(ScreenFonts, CatalogFindsByExactName) {
  const ScreenFontCatalog catalog(
      ListScreenFonts({{"NanumGothicCoding", true, true}}, ShiftKsNames, KsNames));
  ASSERT_NE(catalog.Find("GulimChe"), nullptr);
  EXPECT_EQ(catalog.Find("GulimChe")->font.charset, FontCharset::Ks);
  EXPECT_EQ(catalog.Find("gulimche"), nullptr);
  EXPECT_EQ(catalog.Find("Gulim"), nullptr);
  // One family and four substitutes.
  EXPECT_EQ(catalog.InstalledFonts().size(), 5u);
}

}  // namespace
}  // namespace tavelnor
