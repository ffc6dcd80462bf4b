/*
 * Checks saving: which bytes land in which file, and what becomes of the name, caption, changed
 * mark and messages when a save works, is cancelled or fails. SaveFile writes to the current name,
 * or goes through Save As when there is none. SaveDocumentAs answers Proceed or Cancel, where
 * Cancel also stands for a failed write. Simple cases keep their files in a map, while the failure
 * cases use the real file system with a write function that fails on purpose.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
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

// The chosen path keeps its letter case in the file system and in CurrentFileName; lower case is
// for the caption alone. Saving under the caption's form would reach another file where names are
// case-sensitive.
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
  // A Save dialog has to accept a name that does not exist yet.
  EXPECT_FALSE(request.fileMustExist);
}

// After a cancel the text is still unsaved, so the changed mark must stay on.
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

// Loading strips both trailing 1A bytes and Save writes what the document holds, so the file
// shrinks from 7 bytes to 5.
TEST_F(SaveTest, EndOfFileMarksRemovedOnLoadAreNotWrittenBack) {
  platform.files.files["/docs/mail.txt"] = "abc\r\n\x1A\x1A";
  LoadFile(editor, "/docs/mail.txt", false);
  SaveFile(editor);
  EXPECT_EQ(platform.files.files.at("/docs/mail.txt"), "abc\r\n");
}

// The real file system, whose writes fail on demand.
class FailingWrites : public SaveSystemCalls {
 public:
  // Returning 0 with errno set imitates a full disk: no byte reaches the file, and ENOSPC gives
  // the reason at the end of the expected message.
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
  // Declared before files, which is built from it. files has to refer to this very object, because
  // a test later switches failing off and expects the next save to work.
  FailingWrites writes;
  PosixFileSystem files{writes};
};

// FailingDisk is a base listed before EditorTest because bases are constructed in that order and
// EditorTest's constructor receives files. As a member, the file system would not exist yet at
// that point.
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
  // What a failed save must leave alone. The folder has to hold exactly one entry, so neither a
  // half-written target nor a helper file may remain beside the old file.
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

// Yes to the question leads to a save that fails. New must then stop, because clearing the text
// box would lose the new text, which the disk does not have.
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
  // A failed write gives the same answer as a cancelled dialog, so a caller can stop in both
  // cases.
  EXPECT_EQ(SaveDocumentAs(editor), SaveAnswer::Cancel);
  EXPECT_EQ(Messages(), std::vector<std::string>{SaveFailedMessage(other)});
  EXPECT_FALSE(std::filesystem::exists(other));
  ExpectDocumentAsBefore();

  // The failure must not stick: the same command with the same name works once the disk accepts
  // writes.
  writes.failing = false;
  platform.dialogs.QueueFile(other);
  EXPECT_EQ(SaveDocumentAs(editor), SaveAnswer::Proceed);
  EXPECT_EQ(editor.state.CurrentFileName, other);
  EXPECT_FALSE(editor.state.DocumentModified);
  EXPECT_EQ(Caption(), "Tavelnor - [" + LowerCaseLetters(other) + "]");
}

// The real file system, whose second write fails midway as on a disk that fills up: for a file
// written in place, the first write keeps the whole new text apart and the second rewrites it.
class FailingSecondWrite : public SaveSystemCalls {
 public:
  // The counter goes up before the comparison, so call 2 is the one cut short. Given 21 bytes it
  // writes 10 and returns 10; the short count, with errno set, is the sign of failure.
  std::size_t Write(std::FILE* file, const void* bytes, std::size_t count) override {
    if (++writes_ != 2) return SaveSystemCalls::Write(file, bytes, count);
    errno = ENOSPC;
    return SaveSystemCalls::Write(file, bytes, count / 2);
  }

 private:
  int writes_ = 0;
};

// The order of members matters: files is built from writes and from a path in folder, so both have
// to exist first.
struct DamagingDisk {
  TemporaryFolder folder;
  FailingSecondWrite writes;
  PosixFileSystem files{writes, folder.PathOf("state/")};
};

class DamagedSaveTest : protected DamagingDisk, public EditorTest {
 protected:
  DamagedSaveTest() : EditorTest(DamagingDisk::files) {}
};

TEST_F(DamagedSaveTest, ADamagedFileIsReportedWithWhereTheWholeTextIs) {
  const std::string path = folder.Write("Mail.txt", "old content");
  // The second hard link calls for writing in place: putting a new file under the first name would
  // leave the other name with the old content.
  std::filesystem::create_hard_link(path, folder.PathOf("second name.txt"));
  SetDocument("the whole new content", path, true);
  SaveFile(editor);
  ASSERT_EQ(Messages().size(), 1u);
  const std::string message = Messages()[0];
  const std::string damaged = "ディスク上の「" + path + "」は書きかけのまま壊れています。新しい文章の全体は「";
  const std::size_t begin = message.find(damaged);
  ASSERT_NE(begin, std::string::npos) << message;
  EXPECT_EQ(message.find("「" + path + "」に保存できませんでした。\r\n\r\n"), 0u) << message;
  // The path of the kept copy is cut out of the message between two fixed parts and then opened,
  // which proves that the place named to the user holds the whole text.
  const std::size_t keptAt = begin + damaged.size();
  const std::size_t end = message.find("」に保存してあります。", keptAt);
  ASSERT_NE(end, std::string::npos) << message;
  EXPECT_EQ(message.substr(end), "」に保存してあります。");
  EXPECT_EQ(ReadWholeFile(message.substr(keptAt, end - keptAt)), "the whole new content");
  EXPECT_TRUE(editor.state.DocumentModified);
}

// Another program rewrote, replaced or removed the file since it was opened or last saved: Save
// asks before it writes over it, and No keeps it and the changed mark.
TEST_F(SaveTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
  const std::string path = "/docs/mail.txt";
  const std::string question = "「" + path +
                               "」は、開いた後か前回保存した後に、ほかのプログラムによって書き換えられたか、"
                               "置き換えられたか、削除されています。\r\n\r\nこのまま上書きして保存しますか？";
  const struct Case {
    const char* name;
    std::function<void(std::map<std::string, Text>&)> change;  // what the other program does
    MessageAnswer answer;  // Ok: no question expected
    bool written;
  } cases[] = {
      {"unchanged", [](auto&) {}, MessageAnswer::Ok, true},
      {"rewritten, kept", [&](auto& files) { files[path] = "other program"; }, MessageAnswer::No,
       false},
      {"rewritten, overwritten", [&](auto& files) { files[path] = "other program"; },
       MessageAnswer::Yes, true},
      {"removed, kept", [&](auto& files) { files.erase(path); }, MessageAnswer::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading anew in each case gives Save a fresh state to compare with, so the change made
    // afterwards counts as another program's.
    platform.files.files[path] = "opened";
    ASSERT_TRUE(LoadFile(editor, path, false));
    platform.textBox.SetText("new text");
    editor.state.DocumentModified = true;
    c.change(platform.files.files);
    const std::size_t shownBefore = platform.messageBox.Shown().size();
    if (c.answer != MessageAnswer::Ok) platform.messageBox.QueueAnswer(c.answer);
    SaveFile(editor);
    const auto& shown = platform.messageBox.Shown();
    if (c.answer == MessageAnswer::Ok) {
      EXPECT_EQ(shown.size(), shownBefore);
    } else {
      ASSERT_EQ(shown.size(), shownBefore + 1);
      EXPECT_EQ(shown.back().text, question);
      EXPECT_EQ(shown.back().buttons, MessageButtons::YesNo);
      // With No as the default button, a hasty Enter does not overwrite what the other program
      // did.
      EXPECT_EQ(shown.back().defaultButton, MessageAnswer::No);
    }
    // contains has to come first, since at would throw for the removed file.
    EXPECT_EQ(platform.files.files.contains(path) && platform.files.files.at(path) == "new text",
              c.written);
    EXPECT_EQ(editor.state.DocumentModified, !c.written);
    // Once written, the file is the document's again: the next Save asks nothing.
    if (c.written) {
      SaveFile(editor);
      EXPECT_EQ(shown.size(), shownBefore + (c.answer == MessageAnswer::Ok ? 0 : 1));
    }
  }
}

}  // namespace
}  // namespace tavelnor
