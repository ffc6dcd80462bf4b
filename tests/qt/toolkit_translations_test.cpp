/*
 * Installs Qt's Japanese translation and reads the texts of standard buttons, first in a bare
 * button box, then inside a file dialog.
 */
#include "platform/qt/toolkit_translations.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPushButton>

#include "platform/qt/qt_text.h"

namespace tavelnor {
namespace {

bool TranslationsInstalled() {
  return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_ja.qm"));
}

TEST(ToolkitTranslations, StandardButtonsAndFileDialogsSpeakJapanese) {
  // Without the file there is nothing to install, so the test is skipped rather than failed.
  if (!TranslationsInstalled()) GTEST_SKIP() << "qt6-translations-l10n is not installed";
  ASSERT_TRUE(InstallToolkitTranslations(*QCoreApplication::instance()));

  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
  EXPECT_EQ(ToUtf8(buttons.button(QDialogButtonBox::Cancel)->text()), "キャンセル");
  EXPECT_EQ(ToUtf8(buttons.button(QDialogButtonBox::Open)->text()), "開く");

  // Qt's own dialog, as the editor shows it.
  QFileDialog dialog;
  // A native dialog would not offer its buttons as Qt child widgets for findChildren.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QList<QDialogButtonBox*> boxes = dialog.findChildren<QDialogButtonBox*>();
  // Calling front() on an empty list is undefined.
  ASSERT_FALSE(boxes.isEmpty());
  EXPECT_EQ(ToUtf8(boxes.front()->button(QDialogButtonBox::Cancel)->text()), "キャンセル");
}

}  // namespace
}  // namespace tavelnor
