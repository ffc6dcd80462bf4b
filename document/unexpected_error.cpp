/*
 * Reports an unforeseen error, offers a last save when the document holds text, and ends the
 * program.
 */
#include "document/unexpected_error.h"

#include <exception>
#include <string>

#include "core/messages/messages.h"
#include "document/notice.h"
#include "document/save_file.h"

namespace tavelnor {

void UnexpectedError(Editor& editor, std::string_view place, int errorNumber) {
  std::string message(messages::UnexpectedErrorHead);
  message.append(CrLf).append(CrLf).append(messages::UnexpectedErrorRequest).append(place);
  message.append(" ").append(std::to_string(errorNumber));
  message.append(messages::UnexpectedErrorRequestEnd).append(CrLf).append(CrLf);
  // Decided once, so the message and the save step below agree.
  const bool offerSave = editor.platform.textBox.LengthInUnits() != 0;
  message.append(offerSave ? messages::UnexpectedErrorSaveAndEnd : messages::ProgramEnds);
  ShowNotice(editor, message, MessageIcon::Stop, messages::ErrorTitle);
  if (offerSave) {
    // SaveDocumentAs passes on dialog errors other than a cancel; one escaping here would skip
    // EndProgram.
    try {
      SaveDocumentAs(editor);
    } catch (const std::exception&) {
      // Whatever happened to the save, the program ends now.
    }
  }
  editor.platform.process.EndProgram();
}

}  // namespace tavelnor
