/*
 * Drives the font and file dialogs of QtDialogs without a user. Each test hands SetRunner a
 * function that receives the finished dialog, examines or changes its controls, and returns
 * Accepted or Rejected in place of the user's answer. The Show call then turns the dialog's state
 * into a result, or raises the cancel error, which the tests read through ErrorNumberOf. File
 * dialog tests also call one QtDialogs object twice, because it carries the folder, name and
 * filter over from one dialog to the next.
 */
#include "platform/qt/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "core/messages/error_kinds.h"
#include "platform/qt/font_dialog.h"
#include "platform/qt/qt_help_engine.h"
#include "tests/qt/recording_help_engine.h"
#include "tests/qt/text_box_fixture.h"
#include "tests/support/error_number_of.h"

namespace tavelnor {
namespace {

// The value does not fit a signed 32-bit number as a positive one; the cast makes it -2147483640.
constexpr std::int32_t WindowTextColor = static_cast<std::int32_t>(0x80000008u);

class DialogsTest : public testing::Test {
 public:
  // Public and static so that the help window test, which does not use this fixture, can build the
  // same request.
  static FontDialogRequest FontRequest() {
    FontDialogRequest request;
    request.title = "KSフォントの指定";
    request.preset = {KsFont, 13.5, true, false, true, false, WindowTextColor};
    request.screenFontsOnly = request.showEffects = request.showHelpButton = true;
    request.refuseUninstalledNames = true;
    request.helpTopic = 10014;
    return request;
  }

 protected:
  // The catalog and the help engine are declared before dialogs, which is built from them.
  ScreenFontCatalog fonts = TestFonts();
  RecordingHelpEngine help;
  QtDialogs dialogs{nullptr, help, fonts};
};

TEST_F(DialogsTest, FontDialogShowsThePresetAndOkGivesItBack) {
  QString title;
  QStringList families;
  dialogs.SetRunner([&](QDialog& dialog) {
    title = dialog.windowTitle();
    // The wildcard matches all items, so this lists the families in the order shown.
    for (const QListWidgetItem* item :
         dialog.findChild<QListWidget*>()->findItems("*", Qt::MatchWildcard)) {
      families << item->text();
    }
    return int(QDialog::Accepted);
  });
  // Nothing is touched in the dialog, so the whole preset must survive the way through the
  // controls, including the half point in 13.5 and the negative colour value.
  EXPECT_EQ(dialogs.ShowFontDialog(FontRequest()), FontRequest().preset);
  EXPECT_EQ(title, QString::fromUtf8("KSフォントの指定"));
  EXPECT_EQ(families, (QStringList{JapaneseFont, QString::fromUtf8(ShiftKsFont), KsFont}));
}

TEST_F(DialogsTest, FontDialogGivesWhatTheUserChose) {
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    QListWidget* list = dialog.findChild<QListWidget*>();
    list->setCurrentItem(list->findItems(JapaneseFont, Qt::MatchExactly).front());
    fontDialog.SizeBox()->setCurrentText("20");
    // Flips all the check boxes: the preset's true, false, true, false must come back as false,
    // true, false, true.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) box->setChecked(!box->isChecked());
    QComboBox* color = fontDialog.ColorBox();
    // The colour is looked up by the value stored with the item, not by its visible name.
    color->setCurrentIndex(color->findData(0x0000FF));
    return int(QDialog::Accepted);
  });
  const FontAttributes chosen = dialogs.ShowFontDialog(FontRequest());
  EXPECT_EQ(chosen, (FontAttributes{JapaneseFont, 20, false, true, false, true, 0x0000FF}));
}

// As in the system's font dialog, the family list follows the name typed into the name box.
TEST_F(DialogsTest, FontDialogListMarksTheTypedName) {
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    QListWidget* list = dialog.findChild<QListWidget*>();
    EXPECT_EQ(list->currentItem()->text(), KsFont);
    fontDialog.NameBox()->clear();
    // Typed key by key, so the list has to follow the edits as they happen, as it would for a
    // user.
    QTest::keyClicks(fontDialog.NameBox(), JapaneseFont);
    EXPECT_TRUE(list->currentItem() && list->currentItem()->text() == JapaneseFont);
    // One character less leaves a name that no family has. The mark must go, and the box must keep
    // the shortened text instead of being filled from the list again.
    QTest::keyClick(fontDialog.NameBox(), Qt::Key_Backspace);
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(fontDialog.NameBox()->text(), QString(JapaneseFont).chopped(1));
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(ErrorNumberOf([&] { dialogs.ShowFontDialog(FontRequest()); }), ErrDialogCancelled);
}

TEST_F(DialogsTest, FontDialogRefusesANameNoInstalledFontCarries) {
  FontDialogRequest request = FontRequest();
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    fontDialog.NameBox()->setText("Gulim");
    // A name that is not installed is refused by disabling OK, so the dialog cannot be accepted
    // with it; a known name enables the button again.
    EXPECT_FALSE(fontDialog.OkButton()->isEnabled());
    fontDialog.NameBox()->setText(KsFont);
    EXPECT_TRUE(fontDialog.OkButton()->isEnabled());
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(ErrorNumberOf([&] { dialogs.ShowFontDialog(request); }), ErrDialogCancelled);

  // With the check off the same name is accepted and given back as typed.
  request.refuseUninstalledNames = false;
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    fontDialog.NameBox()->setText("Gulim");
    EXPECT_TRUE(fontDialog.OkButton()->isEnabled());
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(dialogs.ShowFontDialog(request).name, "Gulim");
}

TEST_F(DialogsTest, FontDialogHelpButtonShowsTheTopic) {
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    // An EXPECT goes on after a failure, hence the test for null below. An ASSERT cannot be used
    // here, because it returns without a value and this function must return an int.
    EXPECT_NE(fontDialog.HelpButton(), nullptr);
    if (fontDialog.HelpButton()) fontDialog.HelpButton()->click();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(ErrorNumberOf([&] { dialogs.ShowFontDialog(FontRequest()); }), ErrDialogCancelled);
  EXPECT_EQ(help.requests,
            (std::vector<std::pair<HelpCommand, int>>{{HelpCommand::Context, 10014}}));
}

// The topic the Help button shows must be readable while the font dialog is open, as the help
// engine's own window was: the dialog holds up only the main window, not the help window.
TEST(FontDialogHelp, TheHelpWindowTakesKeysWhileTheFontDialogIsOpen) {
  QWidget mainWindow;
  mainWindow.show();
  QtHelpEngine help;
  // The help file must lie beside the test program, and it must be long enough for the font topic
  // to start below the top.
  help.SetHelpFile((QCoreApplication::applicationDirPath() + "/tavelnor.hlp").toStdString());
  const ScreenFontCatalog fonts = TestFonts();
  QtDialogs dialogs(&mainWindow, help, fonts);
  // Starts at -1 so that a runner that never reached the key press could not pass for one that
  // scrolled to 0.
  int helpScrolledTo = -1;
  dialogs.SetRunner([&](QDialog& dialog) {
    // A dialog shown without this attribute would block no other window, and the test would pass
    // whatever the help window did.
    dialog.setAttribute(Qt::WA_ShowModal);  // as exec() shows it
    dialog.show();
    static_cast<FontDialog&>(dialog).HelpButton()->click();
    // The view must be away from the top first, or the Home key would have nothing to change.
    EXPECT_GT(help.Window()->verticalScrollBar()->value(), 0);  // at the font topic
    // Sent to the window and not to the widget, so that the key takes the path on which Qt drops
    // input for windows blocked by a modal dialog.
    QTest::keyClick(help.Window()->windowHandle(), Qt::Key_Home);
    helpScrolledTo = help.Window()->verticalScrollBar()->value();
    dialog.hide();
    return int(QDialog::Rejected);
  });
  EXPECT_EQ(ErrorNumberOf([&] { dialogs.ShowFontDialog(DialogsTest::FontRequest()); }),
            ErrDialogCancelled);
  EXPECT_EQ(helpScrolledTo, 0);
}

TEST_F(DialogsTest, FontDialogWithoutEffectsOrHelpHidesThem) {
  FontDialogRequest request = FontRequest();
  request.showEffects = request.showHelpButton = false;
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fontDialog = static_cast<FontDialog&>(dialog);
    EXPECT_EQ(fontDialog.HelpButton(), nullptr);
    // The box may be hidden itself or through a parent. The dialog is never shown here, so
    // isVisible() would be false in any case; isVisibleTo() tells whether the box would appear
    // with the dialog.
    EXPECT_TRUE(fontDialog.ColorBox()->isHidden() || !fontDialog.ColorBox()->isVisibleTo(&dialog));
    return int(QDialog::Accepted);
  });
  dialogs.ShowFontDialog(request);
}

class FileDialogTest : public DialogsTest {
 protected:
  // Bars separate descriptions from patterns in turn, so this filter makes three entries, which
  // the answers number from 0 to 2.
  FileDialogRequest OpenRequest() const {
    return {FileDialogKind::Open,
            "すべてのﾌｧｲﾙ(*.*)|*.*|ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso",
            true, false, true};
  }

  QTemporaryDir folder;
};

TEST_F(FileDialogTest, ReturnsTheChosenPathAndKeepsFolderNameAndFilterForNextTime) {
  const QString chosen = folder.filePath(QString::fromUtf8("편지.ks"));
  dialogs.SetRunner([&](QDialog& dialog) {
    // The runner gets a plain QDialog; the cast holds because ShowFileDialog runs a QFileDialog.
    auto& fileDialog = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(fileDialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(fileDialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(fileDialog.nameFilters().size(), 3);
    fileDialog.setDirectory(folder.path());
    // The third entry is chosen here, so filterIndex must be 2 below.
    fileDialog.selectNameFilter(fileDialog.nameFilters()[2]);
    fileDialog.selectFile(chosen);
    return int(QDialog::Accepted);
  });
  const FileDialogAnswer opened = dialogs.ShowFileDialog(OpenRequest());
  EXPECT_EQ(opened.path, chosen.toStdString());
  EXPECT_EQ(opened.filterIndex, 2);

  // This request names no first entry, so the save dialog must open with the folder, file name and
  // filter left by the open dialog before it.
  FileDialogRequest save{FileDialogKind::Save, OpenRequest().filter, false, true, true};
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fileDialog = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(fileDialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_FALSE(fileDialog.testOption(QFileDialog::DontConfirmOverwrite));
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, giving two spellings of one folder.
    EXPECT_EQ(QDir(fileDialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(fileDialog.selectedNameFilter(), QString::fromUtf8("関連ﾌｧｲﾙ(*.ks;*.kw;*iso)"));
    EXPECT_EQ(fileDialog.selectedFiles().value(0), chosen);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(dialogs.ShowFileDialog(save).path, chosen.toStdString());
}

TEST_F(FileDialogTest, ARequestThatNamesItsFirstEntryOpensWithItAndLeavesTheOneKeptForOpen) {
  const QString chosen = folder.filePath("mail.txt");
  // The last value, 2, names the entry to start with, counted from 0: "UTF-8: all". Two pairs of
  // entries share a pattern, so only the position or the description can tell them apart.
  FileDialogRequest save{FileDialogKind::Save,
                         "Shift-KS: all|*.*|Shift-KS: text|*.TXT|UTF-8: all|*.*|UTF-8: text|*.TXT",
                         false, true, true, 2};
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fileDialog = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(fileDialog.selectedNameFilter(), "UTF-8: all");
    fileDialog.selectNameFilter(fileDialog.nameFilters()[3]);
    fileDialog.selectFile(chosen);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(dialogs.ShowFileDialog(save).filterIndex, 3);

  // The save ended on entry 3, which the three-entry open filter does not have. The open dialog
  // must start at its own first entry and report 0.
  dialogs.SetRunner([&](QDialog& dialog) {
    EXPECT_EQ(static_cast<QFileDialog&>(dialog).selectedNameFilter(),
              QString::fromUtf8("すべてのﾌｧｲﾙ(*.*)"));
    static_cast<QFileDialog&>(dialog).selectFile(chosen);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(dialogs.ShowFileDialog(OpenRequest()).filterIndex, 0);
}

// A Qt save dialog may exchange the suffix of the typed name when another file type is chosen;
// here the name must stay as typed.
TEST_F(FileDialogTest, ChoosingAFileTypeLeavesTheTypedNameAsItIs) {
  FileDialogRequest save{FileDialogKind::Save, OpenRequest().filter, false, true, true};
  dialogs.SetRunner([&](QDialog& dialog) {
    auto& fileDialog = static_cast<QFileDialog&>(dialog);
    fileDialog.setDirectory(folder.path());
    // Both boxes are found by the object names used inside Qt's own file dialog, which a native
    // dialog would not have, so they are checked for null.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    if (name == nullptr || types == nullptr) {
      ADD_FAILURE() << "the dialog's name or type box is not there";
      return int(QDialog::Rejected);
    }
    name->setText("mail.txt");
    for (const int type : {2, 1, 0}) {  // *.ks first, then *.TXT, then every file
      types->setCurrentIndex(type);
      // Setting the index from code does not emit the signals of a user's choice, so they are
      // emitted by hand; otherwise whatever is connected to them would not run.
      emit types->activated(type);
      emit types->textActivated(types->itemText(type));
      EXPECT_EQ(name->text(), "mail.txt") << type;
    }
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(dialogs.ShowFileDialog(save).path, folder.filePath("mail.txt").toStdString());
}

TEST_F(FileDialogTest, CancelRaisesDialogCancelled) {
  dialogs.SetRunner([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_EQ(ErrorNumberOf([&] { dialogs.ShowFileDialog(OpenRequest()); }), ErrDialogCancelled);
}

}  // namespace
}  // namespace tavelnor
