/*
 * Builds a modal QMessageBox from a request, runs it and turns the button pressed into an answer.
 * The file-local functions map icons, buttons and answers to Qt's values and back. A box that ends
 * with no button pressed is answered from the set of buttons it offered.
 */
#include "platform/qt/qt_message_box.h"

#include <QAbstractButton>
#include <utility>

#include "core/messages/messages.h"
#include "platform/qt/qt_text.h"

namespace tavelnor {
namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  // Reached only by a value outside the enumerators listed; it gives the function a result on
  // every path.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton ToQtButton(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// A box closed without a button (Escape, the frame's close) gives its most cautious answer.
MessageAnswer ClosedAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    case MessageButtons::YesNoCancel: return MessageAnswer::Cancel;
  }
  return MessageAnswer::Ok;
}

MessageAnswer ToAnswer(QMessageBox::StandardButton button, MessageButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    // NoButton, which Show passes when nothing was pressed, ends here: for YesNo the answer is
    // then No, for YesNoCancel it is Cancel.
    default: return ClosedAnswer(buttons);
  }
}

}  // namespace

MessageAnswer QtMessageBox::Show(const MessageRequest& request) {
  QMessageBox box(parent_);
  box.setIcon(ToQtIcon(request.icon));
  box.setWindowTitle(ToQString(request.title.empty() ? messages::AppTitle : request.title));
  box.setText(ToQString(WithNewlines(request.text)));
  // Left to itself Qt guesses the format, and a message that looks like HTML would lose its tags.
  box.setTextFormat(Qt::PlainText);
  box.setStandardButtons(ToQtButtons(request.buttons));
  // Must follow the setting of the buttons: Qt ignores a default that is not among those in the
  // box.
  box.setDefaultButton(ToQtButton(request.defaultButton));
  for (const auto& [button, text] :
       {std::pair{QMessageBox::Ok, messages::ButtonOk},
        std::pair{QMessageBox::Yes, messages::ButtonYes},
        std::pair{QMessageBox::No, messages::ButtonNo},
        std::pair{QMessageBox::Cancel, messages::ButtonCancel}}) {
    // The box returns null for a button it does not have, so one list of captions serves each set
    // of buttons.
    if (QAbstractButton* shown = box.button(button)) shown->setText(ToQString(text));
  }
  QAbstractButton* pressed = nullptr;
  if (answerer_) {
    pressed = answerer_(box);
  } else {
    box.exec();
    pressed = box.clickedButton();
  }
  return ToAnswer(pressed ? box.standardButton(pressed) : QMessageBox::NoButton, request.buttons);
}

}  // namespace tavelnor
