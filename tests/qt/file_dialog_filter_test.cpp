/*
 * Checks that ToQtNameFilters turns a bar-separated list of captions and patterns into Qt name
 * filters, and that the case-folded patterns it yields work in Qt's wildcard matcher.
 */
#include "platform/qt/file_dialog_filter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace tavelnor {
namespace {

constexpr std::string_view DocumentFilter =
    "すべてのﾌｧｲﾙ(*.*)|*.*|ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso";

TEST(FileDialogFilter, EachEntryBecomesANameFilterWithItsPatterns) {
  const QStringList filters = ToQtNameFilters(DocumentFilter);
  ASSERT_EQ(filters.size(), 3);
  // The pattern *.* has to shrink to a bare *, because Qt's wildcards take the dot literally and
  // would hide a name such as README.
  EXPECT_EQ(filters[0], QString::fromUtf8("すべてのﾌｧｲﾙ(*.*) (*)"));
  EXPECT_EQ(filters[1], QString::fromUtf8("ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT) (*.[tT][xX][tT])"));
  EXPECT_EQ(filters[2],
            QString::fromUtf8("関連ﾌｧｲﾙ(*.ks;*.kw;*iso) (*.[kK][sS] *.[kK][wW] *[iI][sS][oO])"));
}

TEST(FileDialogFilter, PatternsMatchNamesWithoutRegardToCase) {
  const auto matches = [](const QString& pattern, const QString& name) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
        .match(name)
        .hasMatch();
  };
  EXPECT_TRUE(matches("*.[tT][xX][tT]", "notes.txt"));
  EXPECT_TRUE(matches("*.[tT][xX][tT]", "NOTES.TXT"));
  EXPECT_FALSE(matches("*.[tT][xX][tT]", "notes.text"));
  EXPECT_TRUE(matches("*", "README"));
}

TEST(FileDialogFilter, AnEntryWithoutPatternsIsDropped) {
  // Entries are read as caption and pattern in turn, so Dangling, a caption with nothing after it,
  // yields no filter.
  EXPECT_EQ(ToQtNameFilters("Text|*.txt|Dangling"), QStringList{"Text (*.[tT][xX][tT])"});
  EXPECT_TRUE(ToQtNameFilters("").isEmpty());
}

}  // namespace
}  // namespace tavelnor
