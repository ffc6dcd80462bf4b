/*
 * Drives CheckHangulFonts and SelectFont on a scripted platform. The first is run over a table of
 * installed and stored names and compared with the names it leaves in the editor's state. For the
 * second, each test queues the dialog's answers before the call, then reads back the recorded
 * requests and messages, the stored names and the text box's font. The failure test instead swaps
 * in dialogs that raise an error.
 */
#include "app/hangul_fonts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/messages/error_kinds.h"
#include "tests/app/app_fixture.h"

namespace tavelnor {
namespace {

using FontNameArray = PerDocumentCode<std::string>;

// The three names in `stored` and `settled` stand in the order Shift-KS, KS, other.
struct CheckCase {
  const char* name;
  std::vector<std::string> installed;  // in the platform's order
  FontNameArray stored;
  FontNameArray settled;
};

class CheckHangulFontsTest : public AppTest {};

TEST_F(CheckHangulFontsTest, SettlesEachKindAgainstTheInstalledFonts) {
  // The rule behind the rows: a stored name stays if it is installed and, for the first two kinds,
  // on that kind's list. Otherwise the first installed font that fits replaces it, and an empty
  // name is left when none does. The other kind takes any font except a vertical "@" one, so with
  // "@GulimChe" and "GulimChe" installed an empty third name becomes "GulimChe".
  const CheckCase cases[] = {
      {.name = "StoredNamesInstalledAndListedSurvive",
       .installed = {"Batang", "標準ハングル", "Gulim", "OMKS明朝", "Sans"},
       .stored = {"OMKS明朝", "Gulim", "Sans"},
       .settled = {"OMKS明朝", "Gulim", "Sans"}},
      {.name = "EmptyNamesTakeFirstInstalledInPlatformOrder",
       .installed = {"Sans", "Batang", "GulimChe", "OMKS宮書", "標準ハングル"},
       .stored = {"", "", ""},
       .settled = {"OMKS宮書", "Batang", "Sans"}},
      {.name = "VerticalTwinCountsOnce",
       .installed = {"@GulimChe", "GulimChe"},
       .stored = {"", "GulimChe", ""},
       .settled = {"", "GulimChe", "GulimChe"}},
      {.name = "StoredShiftKsNameNotOnItsList",
       .installed = {"Serif", "ＫＳ韓国明朝"},
       .stored = {"Serif", "", ""},
       .settled = {"ＫＳ韓国明朝", "", "Serif"}},
      {.name = "StoredShiftKsFontNoLongerInstalled",
       .installed = {"Dotum", "ＫＳ韓国ゴシック"},
       .stored = {"標準ハングル", "Dotum", "Dotum"},
       .settled = {"ＫＳ韓国ゴシック", "Dotum", "Dotum"}},
      {.name = "OtherFontNoLongerInstalled",
       .installed = {"Mono", "DotumChe"},
       .stored = {"", "DotumChe", "Gone"},
       .settled = {"", "DotumChe", "Mono"}},
      {.name = "StoredOtherNameSurvivesWhateverItsKind",
       .installed = {"Mono", "Gulim"},
       .stored = {"", "", "Gulim"},
       .settled = {"", "Gulim", "Gulim"}},
      // "KS" lies inside "OMKS…" and "KS Gothic": one font, both lists.
      {.name = "NameOnBothLists",
       .installed = {"Sans", "KS"},
       .stored = {"", "", ""},
       .settled = {"KS", "KS", "Sans"}},
      {.name = "NoHangulFont",
       .installed = {"Sans", "Serif"},
       .stored = {"標準ハングル", "Gulim", ""},
       .settled = {"", "", "Sans"}},
      {.name = "NoFontAtAll",
       .installed = {},
       .stored = {"標準ハングル", "Gulim", "Sans"},
       .settled = {"", "", ""}},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, as all rows share the same expectation line.
    SCOPED_TRACE(c.name);
    // Fonts and stored names are both set anew in each round, so one editor serves all rows and no
    // row rests on the result of the one before.
    InstallFonts(c.installed);
    editor.state.FontNames = c.stored;
    CheckHangulFonts(editor);
    EXPECT_EQ(editor.state.FontNames, c.settled);
  }
}

// The font dialog of each kind, on a text box that shows the KS font.
class SelectFontTest : public AppTest {
 protected:
  // The current code is KS and the box shows the stored KS name. Choosing a font for KS may
  // therefore rename the box's font, while choosing one for another kind must leave its name
  // alone.
  void SetUp() override {
    editor.state.FontNames = {"標準ハングル", "Gulim", "Sans"};
    editor.state.CurrentCode = DocumentCode::Ks;
    platform.textBox.SetFont(shown);
  }

  // Differs from `shown` in name and size alone, so comparing whole fonts also checks that the
  // style flags and the colour came through unchanged.
  static FontAttributes Chosen(std::string name, double size = 12) {
    FontAttributes font = shown;
    font.name = std::move(name);
    font.size = size;
    return font;
  }

  // Neighbouring flags differ, so a mix-up between them would fail the comparison. The size
  // differs from the default of Chosen, and the colour is pure red in 0x00BBGGRR order.
  static inline const FontAttributes shown{.name = "Gulim",
                                          .size = 13.5,
                                          .bold = true,
                                          .italic = false,
                                          .strikethrough = true,
                                          .underline = false,
                                          .color = 0xFF};
};

TEST_F(SelectFontTest, DialogIsPresetWithTheKindsNameAndTheBoxAttributes) {
  const PerDocumentCode<const char*> titles = {"Shift-KSフォントの指定", "KSフォントの指定",
                                               "その他のフォントの指定"};
  for (const DocumentCode code : AllDocumentCodes) {
    SCOPED_TRACE(static_cast<int>(code));
    // Each round needs an answer of its own. Cancelling leaves the state as it was, so every kind
    // starts from the same names and the same box font.
    platform.dialogs.QueueFontCancel();
    SelectFont(editor, code);
    const FontDialogRequest& request = platform.dialogs.FontRequests().back();
    EXPECT_EQ(request.title, titles[code]);
    // Only the name depends on the kind. For Shift-KS the dialog opens with "標準ハングル" at 13.5, bold
    // and struck through, although the box shows "Gulim".
    FontAttributes preset = shown;
    preset.name = editor.state.FontNames[code];
    EXPECT_EQ(request.preset, preset);
    EXPECT_TRUE(request.screenFontsOnly);
    EXPECT_TRUE(request.showEffects);
    EXPECT_TRUE(request.showHelpButton);
    EXPECT_TRUE(request.refuseUninstalledNames);
    EXPECT_EQ(request.helpTopic, 10014);
  }
}

TEST_F(SelectFontTest, CancelChangesNothing) {
  platform.dialogs.QueueFontCancel();
  SelectFont(editor, DocumentCode::Ks);
  EXPECT_EQ(editor.state.FontNames, (FontNameArray{"標準ハングル", "Gulim", "Sans"}));
  EXPECT_EQ(platform.textBox.CurrentFont(), shown);
  EXPECT_TRUE(platform.messageBox.Shown().empty());
  EXPECT_FALSE(platform.process.Ended());
}

TEST_F(SelectFontTest, KsFontNotOnTheListIsRefusedAndTheDialogReopensAsLeft) {
  // Size 20 differs from the box's 13.5, so the second request shows whether the dialog reopens
  // with the refused answer or with the box's font.
  const FontAttributes refused = Chosen("Noto Sans", 20);
  platform.dialogs.QueueFont(refused);
  // This name is on the KS list, so the second round accepts it and the loop of refusals ends.
  platform.dialogs.QueueFont(Chosen("BatangChe", 9));
  SelectFont(editor, DocumentCode::Ks);

  ASSERT_EQ(platform.messageBox.Shown().size(), 1u);
  const MessageRequest& message = platform.messageBox.Shown()[0];
  EXPECT_EQ(message.text,
            "「Noto Sans」フォントは選択できません。\r\n\r\n"
            "「GulimChe」「DotumChe」「BatangChe」「GungsuhChe」\r\n"
            "「Gulim」「Dotum」「Batang」「Gungsuh」\r\n"
            "「KS Gothic」「KS Mincho」「KS P Gothic」「KS P Mincho」\r\n\r\n"
            "　のどれかを選択して下さい。\r\n");
  EXPECT_EQ(message.icon, MessageIcon::Exclamation);
  EXPECT_EQ(message.buttons, MessageButtons::Ok);
  EXPECT_EQ(message.title, "Tavelnor");

  ASSERT_EQ(platform.dialogs.FontRequests().size(), 2u);
  // The whole refused font comes back as the preset, its name included, so the user goes on from
  // the last choice.
  EXPECT_EQ(platform.dialogs.FontRequests()[1].preset, refused);
  EXPECT_EQ(platform.dialogs.FontRequests()[1].title, "KSフォントの指定");
  EXPECT_EQ(editor.state.FontNames[DocumentCode::Ks], "BatangChe");
  // KS is the shown kind, so the box takes both the name and the size of the accepted answer;
  // nothing of the refused one remains.
  EXPECT_EQ(platform.textBox.CurrentFont(), Chosen("BatangChe", 9));
}

TEST_F(SelectFontTest, ShiftKsRefusalListsSevenFontsInTwoLinesAndNothingChangesOnCancel) {
  // "Gulim" is a valid KS font but not on the Shift-KS list: the kind being chosen decides the
  // refusal, not the name alone.
  platform.dialogs.QueueFont(Chosen("Gulim"));
  platform.dialogs.QueueFontCancel();
  SelectFont(editor, DocumentCode::ShiftKs);
  ASSERT_EQ(platform.messageBox.Texts().size(), 1u);
  EXPECT_EQ(platform.messageBox.Texts()[0],
            "「Gulim」フォントは選択できません。\r\n\r\n"
            "「標準ハングル」「ＫＳ韓国明朝」「ＫＳ韓国ゴシック」\r\n"
            "「OMKSｺﾞｼｯｸ」「OMKS丸ｺﾞｼｯｸ」「OMKS宮書」「OMKS明朝」\r\n\r\n"
            "　のどれかを選択して下さい。\r\n");
  EXPECT_EQ(editor.state.FontNames[DocumentCode::ShiftKs], "標準ハングル");
  // The refused answer had size 12. The box still has 13.5, so a refusal followed by a cancel
  // applies no part of it.
  EXPECT_EQ(platform.textBox.CurrentFont(), shown);
}

TEST_F(SelectFontTest, OtherFontDialogAcceptsAnyInstalledFont) {
  // This name appears in neither refusal message, yet the third kind takes it without a message.
  platform.dialogs.QueueFont(Chosen("Noto Serif"));
  SelectFont(editor, DocumentCode::Iso2022Kr);
  EXPECT_TRUE(platform.messageBox.Shown().empty());
  EXPECT_EQ(editor.state.FontNames[DocumentCode::Iso2022Kr], "Noto Serif");
  // The new name is stored for its own kind only; the box keeps the KS name because KS is still
  // the current code.
  EXPECT_EQ(platform.textBox.CurrentFont().name, "Gulim");
}

TEST_F(SelectFontTest, SizeChosenForAnotherKindIsSharedButTheShownNameStays) {
  platform.dialogs.QueueFont(Chosen("OMKS明朝", 20));
  SelectFont(editor, DocumentCode::ShiftKs);
  EXPECT_EQ(editor.state.FontNames[DocumentCode::ShiftKs], "OMKS明朝");
  // Of the answer "OMKS明朝" at 20 the box takes the size but not the name, which gives "Gulim" at
  // 20.
  EXPECT_EQ(platform.textBox.CurrentFont(), Chosen("Gulim", 20));
}

TEST_F(SelectFontTest, FontOfTheShownKindChangesTheBox) {
  platform.dialogs.QueueFont(Chosen("DotumChe", 10));
  SelectFont(editor, DocumentCode::Ks);
  EXPECT_EQ(editor.state.FontNames[DocumentCode::Ks], "DotumChe");
  EXPECT_EQ(platform.textBox.CurrentFont(), Chosen("DotumChe", 10));
}

// A font dialog that cannot open.
class FailingDialogs : public Dialogs {
 public:
  // Needed only to complete the interface, as SelectFont is expected to ask for the font dialog.
  FileDialogAnswer ShowFileDialog(const FileDialogRequest&) override {
    Raise(ErrDialogCancelled);
  }
  // An error other than a cancel, since a cancel ends SelectFont quietly and would not reach the
  // handler.
  FontAttributes ShowFontDialog(const FontDialogRequest&) override { Raise(ErrOutOfMemory); }
};

TEST_F(SelectFontTest, OtherFailureEndsInTheUnexpectedErrorHandler) {
  FailingDialogs failing;
  // Only the dialogs are replaced. The message box and the process are still those of `platform`,
  // so what the handler shows and the end of the program can be checked there.
  Editor failingEditor{editor.state,
                       Platform{platform.window, platform.textBox, platform.messageBox, failing,
                                platform.clipboard, platform.help, platform.files,
                                platform.screen, platform.process, platform.recovery}};
  EXPECT_THROW(SelectFont(failingEditor, DocumentCode::Ks), ProgramEnded);
  ASSERT_EQ(platform.messageBox.Texts().size(), 1u);
  // Looks just for the part that names the place of the failure, so the rest of the message may
  // change without breaking the test.
  EXPECT_NE(platform.messageBox.Texts()[0].find("→「FontSelect 7」"), std::string::npos);
  EXPECT_TRUE(platform.process.Ended());
}

}  // namespace
}  // namespace tavelnor
