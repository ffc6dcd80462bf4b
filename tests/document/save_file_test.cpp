#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "document/caption.h"
#include "document/document_state.h"
#include "document/open_file.h"
#include "document/save_file.h"
#include "platform/posix/posix_file_system.h"
#include "tests/document/editor_test.h"
#include "tests/support/temporary_folder.h"

namespace tavelnor {
namespace {

using SaveTest = EditorTest;

TEST_F(SaveTest, SaveAsWritesTheBytesAndNamesTheFileInLowerCase) {
  editor.state.CurrentCode = DocumentCode::Iso2022Kr;
  SetDocument(IsoDesignatorLine + "\x0E\x30\x21\x0F\r\n", "", true);
  platform.dialogs.QueueFile("/Docs/Mail.ISO");
  EXPECT_EQ(SaveDocumentAs(editor), SaveAnswer::Proceed);
  EXPECT_EQ(platform.files.files.at("/Docs/Mail.ISO"), IsoDesignatorLine + "\x0E\x30\x21\x0F\r\n");
  EXPECT_EQ(editor.state.CurrentFileName, "/Docs/Mail.ISO");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - [/docs/mail.iso]");

  ASSERT_EQ(platform.dialogs.FileRequests().size(), 1u);
  const FileDialogRequest& request = platform.dialogs.FileRequests()[0];
  EXPECT_EQ(request.kind, FileDialogKind::Save);
  // Each entry in the document's code, then in UTF-8; the document's code first.
  EXPECT_EQ(request.filter,
            "iso-2022-kr: すべてのﾌｧｲﾙ(*.*)|*.*|iso-2022-kr: ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|"
            "iso-2022-kr: 関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso|"
            "UTF-8: すべてのﾌｧｲﾙ(*.*)|*.*|UTF-8: ﾃｷｽﾄ ﾌｧｲﾙ(*.TXT)|*.TXT|"
            "UTF-8: 関連ﾌｧｲﾙ(*.ks;*.kw;*iso)|*.ks;*.kw;*iso");
  EXPECT_EQ(request.selectedFilter, 0);
  EXPECT_TRUE(request.overwritePrompt);
  EXPECT_TRUE(request.hideReadOnly);
  EXPECT_FALSE(request.fileMustExist);
}

TEST_F(SaveTest, CancelledSaveAsChangesNothing) {
  SetDocument("abc", "", true);
  platform.dialogs.QueueFileCancel();
  SaveFile(editor);  // untitled: Save goes through Save As
  EXPECT_EQ(editor.state.CurrentFileName, "");
  EXPECT_TRUE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - (無題)");
  EXPECT_TRUE(platform.files.files.empty());
}

TEST_F(SaveTest, SaveOnANamedDocumentWritesWithoutDialogAndKeepsTheCaption) {
  platform.window.SetCaption("Tavelnor - [/docs/mail.txt]");
  SetDocument("new text", "/docs/Mail.txt", true);
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/Mail.txt"), "new text");
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_TRUE(platform.dialogs.FileRequests().empty());
  EXPECT_TRUE(platform.messageBox.Shown().empty());
  EXPECT_TRUE(platform.record.CallsStartingWith("Window.SetCaption").empty());
}

TEST_F(SaveTest, LaterSavesGoToTheNameChosenInSaveAs) {
  SetDocument("one", "/docs/old.txt", true);
  platform.dialogs.QueueFile("/docs/new.txt");
  SaveFileAs(editor);
  platform.textBox.SetText("two");
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/new.txt"), "two");
  EXPECT_FALSE(platform.files.files.contains("/docs/old.txt"));
}

TEST_F(SaveTest, EndOfFileMarksRemovedOnLoadAreNotWrittenBack) {
  platform.files.files["/docs/mail.txt"] = "abc\r\n\x1A\x1A";
  LoadFile(editor, "/docs/mail.txt", false);
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/mail.txt"), "abc\r\n");
}

// The real file system, whose writes fail on demand.
class FailingWrites : public SaveSystemCalls {
 public:
  std::size_t Write(std::FILE* file, const void* bytes, std::size_t count) override {
    if (failing) {
      errno = ENOSPC;
      return 0;
    }
    return SaveSystemCalls::Write(file, bytes, count);
  }
  bool failing = true;
};

// A folder on the real disk whose writes fail until told otherwise.
struct FailingDisk {
  FailingWrites writes;
  PosixFileSystem files{writes};
};

class FailingSaveTest : protected FailingDisk, public EditorTest {
 protected:
  FailingSaveTest() : EditorTest(FailingDisk::files) {}

  void SetUp() override {
    oldFile = folder.Write("Mail.txt", "old content");
    SetDocument("new content", oldFile, true);
    platform.window.SetCaption("Tavelnor - [" + oldFile + "]");
  }

  static std::string SaveFailedMessage(const std::string& path) {
    return "「" + path + "」に保存できませんでした。\r\n\r\ncannot write " + path +
           ": No space left on device";
  }
  void ExpectDocumentAsBefore() const {
    EXPECT_EQ(ReadWholeFile(oldFile), "old content");
    EXPECT_EQ(editor.state.CurrentFileName, oldFile);
    EXPECT_TRUE(editor.state.DocumentModified);
    EXPECT_EQ(Caption(), "Tavelnor - [" + oldFile + "]");
    EXPECT_EQ(DocumentText(), "new content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.PathOf("")), {}), 1);
  }

  TemporaryFolder folder;
  std::string oldFile;
};

TEST_F(FailingSaveTest, FailedSaveIsReportedAndKeepsTheOldFileAndTheChangedMark) {
  SaveFile(editor);
  ASSERT_EQ(Messages(), std::vector<std::string>{SaveFailedMessage(oldFile)});
  EXPECT_EQ(platform.messageBox.Shown()[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(platform.messageBox.Shown()[0].title, "エラー");
  ExpectDocumentAsBefore();
}

TEST_F(FailingSaveTest, NewWhoseSaveFailedDoesNotDiscardTheText) {
  platform.messageBox.QueueAnswer(MessageAnswer::Yes);
  platform.dialogs.QueueFile(oldFile);
  NewDocument(editor);
  EXPECT_EQ(Messages().back(), SaveFailedMessage(oldFile));
  ExpectDocumentAsBefore();
}

TEST_F(FailingSaveTest, SaveAsToAnotherNameThatFailsKeepsTheCurrentName) {
  const std::string other = folder.PathOf("Other.txt");
  platform.dialogs.QueueFile(other);
  EXPECT_EQ(SaveDocumentAs(editor), SaveAnswer::Cancel);
  EXPECT_EQ(Messages(), std::vector<std::string>{SaveFailedMessage(other)});
  EXPECT_FALSE(std::filesystem::exists(other));
  ExpectDocumentAsBefore();

  writes.failing = false;
  platform.dialogs.QueueFile(other);
  EXPECT_EQ(SaveDocumentAs(editor), SaveAnswer::Proceed);
  EXPECT_EQ(editor.state.CurrentFileName, other);
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - [" + LowerCaseLetters(other) + "]");
}

}  // namespace
}  // namespace tavelnor
