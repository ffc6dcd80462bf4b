// Files in UTF-8: Save As offers it beside the document's code, a UTF-8 file is saved back in
// UTF-8, and the file opens again as the same document.
#include <gtest/gtest.h>

#include "core/korean/code_change.h"
#include "core/messages/messages.h"
#include "document/document_state.h"
#include "document/open_file.h"
#include "document/save_file.h"
#include "tests/document/editor_test.h"

namespace tavelnor {
namespace {

// 가나다, CR LF, abc, LF, end: both kinds of line end, each kept.
const Text KsDocument = KsThree + "\r\nabc\nend";
const Text Utf8Document = "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4\r\nabc\nend";

// The save dialog's entries: three in the document's code, then three in UTF-8.
constexpr int DocumentCodeEntry = 0;
constexpr int Utf8Entry = 3;
constexpr int Utf8TextEntry = 4;

class Utf8FileTest : public EditorTest {
 protected:
  // A document held in `code`, shown in that code's charset.
  void HoldIn(DocumentCode code, const Text& ks) {
    editor.state.CurrentCode = code;
    platform.textBox.charset = code == DocumentCode::Ks ? FontCharset::Ks : FontCharset::ShiftKs;
    SetDocument(ConvertBetweenCodes(ks, DocumentCode::Ks, code), "", true);
  }

  const FileDialogRequest& LastSaveRequest() const {
    return platform.dialogs.FileRequests().back();
  }
};

TEST_F(Utf8FileTest, SavedAsUtf8EachCodeOpensAgainAsTheSameDocument) {
  for (const DocumentCode code : AllDocumentCodes) {
    SCOPED_TRACE(static_cast<int>(code));
    HoldIn(code, KsDocument);
    const Text document = DocumentText();
    const std::size_t messagesBefore = Messages().size();
    platform.dialogs.QueueFile("/docs/Mail.txt", Utf8TextEntry);
    ASSERT_EQ(SaveDocumentAs(editor), SaveAnswer::Proceed);

    EXPECT_EQ(platform.files.files.at("/docs/Mail.txt"), Utf8Document);
    // The editor keeps the document in its code; only its name is the saved file's.
    EXPECT_EQ(DocumentText(), document);
    EXPECT_EQ(editor.state.CurrentCode, code);
    EXPECT_EQ(editor.state.CurrentFileName, "/docs/Mail.txt");
    EXPECT_EQ(Caption(), "Tavelnor - [/docs/mail.txt]");
    EXPECT_FALSE(editor.state.DocumentModified);
    EXPECT_EQ(Messages().size(), messagesBefore);

    BecomeEmptyUntitled(editor);
    ASSERT_TRUE(LoadFile(editor, "/docs/Mail.txt", false));
    EXPECT_EQ(DocumentText(), document);

    // Save writes the file in UTF-8 again (asking first, as the file has gone from the disk),
    // and the dialog offers UTF-8 first.
    platform.files.files.clear();
    platform.messageBox.QueueAnswer(MessageAnswer::Yes);
    SaveFile(editor);
    EXPECT_EQ(platform.files.files.at("/docs/Mail.txt"), Utf8Document);
    platform.dialogs.QueueFileCancel();
    SaveFileAs(editor);
    EXPECT_EQ(LastSaveRequest().selectedFilter, Utf8Entry);
  }
}

TEST_F(Utf8FileTest, AUtf8FileIsSavedInUtf8UntilSavedAsTheDocumentsCode) {
  platform.textBox.charset = FontCharset::ShiftKs;
  platform.files.files["/docs/mail.txt"] = "\xEA\xB0\x80\n";
  ASSERT_TRUE(LoadFile(editor, "/docs/mail.txt", false));
  EXPECT_EQ(DocumentText(), ShiftKsOne + "\n");
  platform.textBox.ReplaceSelection("a");
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/mail.txt"), "a\xEA\xB0\x80\n");

  // Saved as the document's code, it is written so from then on.
  platform.dialogs.QueueFile("/docs/mail.kw", DocumentCodeEntry);
  SaveFileAs(editor);
  EXPECT_EQ(platform.files.files.at("/docs/mail.kw"), "a" + ShiftKsOne + "\n");
  platform.textBox.SetText(ShiftKsThree);
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/mail.kw"), ShiftKsThree);
  platform.dialogs.QueueFileCancel();
  SaveFileAs(editor);
  EXPECT_EQ(LastSaveRequest().selectedFilter, DocumentCodeEntry);
}

TEST_F(Utf8FileTest, AFileInTheDocumentsCodeOrANewDocumentIsSavedAsBytes) {
  platform.files.files["/docs/utf8.txt"] = "\xEA\xB0\x80";
  platform.files.files["/docs/ks.txt"] = KsOne;
  for (const char* next : {"open a KS file", "new document"}) {
    SCOPED_TRACE(next);
    ASSERT_TRUE(LoadFile(editor, "/docs/utf8.txt", false));
    if (next == std::string("new document")) {
      NewDocument(editor);
      platform.textBox.SetText(ShiftKsOne);
      platform.dialogs.QueueFile("/docs/new.txt");
      SaveFile(editor);
      EXPECT_EQ(platform.files.files.at("/docs/new.txt"), ShiftKsOne);
      EXPECT_EQ(LastSaveRequest().selectedFilter, DocumentCodeEntry);
    } else {
      ASSERT_TRUE(LoadFile(editor, "/docs/ks.txt", false));
      SaveFile(editor);
      EXPECT_EQ(platform.files.files.at("/docs/ks.txt"), ShiftKsOne);
    }
  }
}

TEST_F(Utf8FileTest, InsertingAUtf8FileLeavesTheDocumentsForm) {
  platform.files.files["/docs/ks.txt"] = KsOne;
  platform.files.files["/docs/utf8.txt"] = "\xEA\xB0\x80";
  ASSERT_TRUE(LoadFile(editor, "/docs/ks.txt", false));
  ASSERT_TRUE(LoadFile(editor, "/docs/utf8.txt", true));
  editor.state.CurrentFileName = "/docs/ks.txt";
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/ks.txt"), ShiftKsOne + ShiftKsOne);
}

TEST_F(Utf8FileTest, UnitsWithoutUnicodeBecomeTheReplacementCharacterAndAreReported) {
  // A lead byte of the character view with a trail byte no code maps.
  HoldIn(DocumentCode::ShiftKs, KsOne);
  platform.textBox.SetText(ShiftKsOne + "\xFC\xFC" + "a\xFC\xFC");
  platform.dialogs.QueueFile("/docs/mail.txt", Utf8Entry);
  ASSERT_EQ(SaveDocumentAs(editor), SaveAnswer::Proceed);
  EXPECT_EQ(platform.files.files.at("/docs/mail.txt"),
            "\xEA\xB0\x80\xEF\xBF\xBD" "a\xEF\xBF\xBD");
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(messages::Utf8ReplacedBegin) + "2" +
                                                 std::string(messages::Utf8ReplacedEnd)});
  EXPECT_EQ(platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace tavelnor
