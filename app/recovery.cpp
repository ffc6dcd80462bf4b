/*
 * Keeps a spare copy of unsaved text while the program runs and, at the next start, offers the
 * copies left behind. RecoveryCopyOf alone decides whether a document needs a copy, and
 * KeepRecoveryCopy stores or removes this run's copy to match. A restored text gets a copy of its
 * own before the old one is discarded, so it is on record throughout.
 */
#include "app/recovery.h"

#include "core/messages/error_kinds.h"
#include "core/messages/messages.h"
#include "document/caption.h"
#include "document/document_state.h"

namespace tavelnor {
namespace {

std::string OfferText(const LeftRecoveryCopy& copy) {
  const std::string document =
      copy.document.empty() ? std::string(messages::RecoveryUntitled) : copy.document;
  std::string text(copy.ofCutShortSave ? messages::RecoveryCutShortSaveBegin
                                       : messages::RecoveryCopyBegin);
  text.append(document).append(messages::RecoveryMiddle).append(copy.file);
  text.append(messages::RecoveryEnd);
  return text;
}

// Into a new untitled document, after the question that protects the current one; false when
// that question was cancelled.
bool Restore(Editor& editor, const LeftRecoveryCopy& copy) {
  // Asked before anything changes, so a cancel leaves the current document as it was. When several
  // copies are restored in turn, this question protects the one restored just before.
  if (ConfirmSave(editor) == SaveAnswer::Cancel) return false;
  BecomeEmptyUntitled(editor);
  editor.platform.textBox.SetText(copy.bytes);
  // The text exists in no named file yet, so it must count as changed for a later close to ask
  // about it.
  editor.state.DocumentModified = true;
  KeepRecoveryCopy(editor);
  return true;
}

}  // namespace

std::optional<RecoveryCopy> RecoveryCopyOf(const SharedState& state, TextView text) {
  // An untitled document is judged by its text and not by the modified flag: an empty one needs no
  // copy even when marked changed, and one holding text needs a copy even when not marked.
  const bool unsaved = state.CurrentFileName.empty() ? !text.empty() : state.DocumentModified;
  if (!unsaved) return std::nullopt;
  return RecoveryCopy{.document = state.CurrentFileName, .bytes = Text(text)};
}

void KeepRecoveryCopy(Editor& editor) {
  const std::optional<RecoveryCopy> copy =
      RecoveryCopyOf(editor.state, editor.platform.textBox.GetText());
  if (copy) {
    editor.platform.recovery.Keep(*copy);
  } else {
    editor.platform.recovery.Remove();
  }
}

void OfferLeftRecoveryCopies(Editor& editor) {
  for (const LeftRecoveryCopy& copy : editor.platform.recovery.LeftBehind()) {
    const MessageAnswer answer = editor.platform.messageBox.Show(
        MessageRequest{.text = OfferText(copy),
                       .icon = MessageIcon::Question,
                       .buttons = MessageButtons::YesNoCancel,
                       .defaultButton = MessageAnswer::Yes,
                       .title = std::string(messages::AppTitle)});
    switch (answer) {
      case MessageAnswer::Yes:
        // A text too long for the text box is refused by it; the copy then stays for later.
        try {
          // Discarded only after a full restore. A cancelled question or an exception skips the
          // discard, and the loop goes on to the next copy.
          if (Restore(editor, copy)) editor.platform.recovery.Discard(copy);
        } catch (const TavelnorError&) {
          // The failure may come after the old document was cleared, so the editor is put back
          // into a plain untitled state.
          BecomeEmptyUntitled(editor);
        }
        break;
      case MessageAnswer::No: editor.platform.recovery.Discard(copy); break;
      case MessageAnswer::Cancel:
      case MessageAnswer::Ok: break;
    }
  }
}

}  // namespace tavelnor
