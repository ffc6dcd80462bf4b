/*
 * Checks how QtMessageBox translates a request into a QMessageBox and the pressed button back into
 * an answer. SetAnswerer installs a function that stands in for the user: Show builds the box and
 * hands it over, and the function inspects it and returns the button to count as pressed.
 * Returning null stands for closing the box without a choice.
 */
#include "platform/qt/qt_message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

namespace tavelnor {
namespace {

TEST(QtMessageBox, ShowsTextIconButtonsDefaultAndTitle) {
  QtMessageBox messageBox;
  QString text, title, defaultText;
  QMessageBox::Icon icon{};
  QMessageBox::StandardButtons buttons;
  // The box is within reach only inside this callback, so its properties are copied out for the
  // checks after Show has returned.
  messageBox.SetAnswerer([&](QMessageBox& box) {
    text = box.text();
    title = box.windowTitle();
    icon = box.icon();
    buttons = box.standardButtons();
    defaultText = box.defaultButton()->text();
    return box.button(QMessageBox::No);
  });
  const MessageAnswer answer = messageBox.Show(
      {"(無題)は更新されています。\r\n保存しますか？", MessageIcon::Exclamation,
       MessageButtons::YesNoCancel, MessageAnswer::Yes, "エラー"});
  EXPECT_EQ(answer, MessageAnswer::No);
  // The request's CR LF arrives as a plain LF, the line break Qt's text uses.
  EXPECT_EQ(text, QString::fromUtf8("(無題)は更新されています。\n保存しますか？"));
  EXPECT_EQ(title, QString::fromUtf8("エラー"));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // The default button follows the requested answer Yes, and it carries a Japanese label with an
  // access key instead of Qt's own text.
  EXPECT_EQ(defaultText, QString::fromUtf8("はい(&Y)"));
}

TEST(QtMessageBox, IconsButtonsAndAnswersMapOneToOne) {
  struct Case {
    MessageIcon icon;
    QMessageBox::Icon qtIcon;
    MessageButtons buttons;
    QMessageBox::StandardButton pressed;
    MessageAnswer answer;
  };
  const Case cases[] = {
      {.icon = MessageIcon::None,
       .qtIcon = QMessageBox::NoIcon,
       .buttons = MessageButtons::Ok,
       .pressed = QMessageBox::Ok,
       .answer = MessageAnswer::Ok},
      {.icon = MessageIcon::Information,
       .qtIcon = QMessageBox::Information,
       .buttons = MessageButtons::YesNo,
       .pressed = QMessageBox::Yes,
       .answer = MessageAnswer::Yes},
      {.icon = MessageIcon::Stop,
       .qtIcon = QMessageBox::Critical,
       .buttons = MessageButtons::YesNoCancel,
       .pressed = QMessageBox::Cancel,
       .answer = MessageAnswer::Cancel},
      {.icon = MessageIcon::Question,
       .qtIcon = QMessageBox::Question,
       .buttons = MessageButtons::YesNo,
       .pressed = QMessageBox::No,
       .answer = MessageAnswer::No},
  };
  for (const Case& c : cases) {
    QtMessageBox messageBox;
    QMessageBox::Icon shown{};
    messageBox.SetAnswerer([&](QMessageBox& box) {
      shown = box.icon();
      return box.button(c.pressed);
    });
    // Ok is asked for as the default even where the box has just Yes and No, so Show must cope
    // with a default that matches no button.
    MessageRequest request{"text", c.icon, c.buttons, MessageAnswer::Ok, ""};
    EXPECT_EQ(messageBox.Show(request), c.answer);
    EXPECT_EQ(shown, c.qtIcon);
  }
}

TEST(QtMessageBox, AnUntitledBoxCarriesTheApplicationsTitleAndClosingIsTheCautiousAnswer) {
  QtMessageBox messageBox;
  QString title;
  messageBox.SetAnswerer([&](QMessageBox& box) -> QAbstractButton* {
    title = box.windowTitle();
    return nullptr;
  });
  // A dismissed box answers Cancel where it has that button and otherwise No. It does not fall
  // back to the default, which is Yes in both requests here, so closing a box cannot approve
  // anything.
  EXPECT_EQ(messageBox.Show({"x", MessageIcon::None, MessageButtons::YesNoCancel,
                             MessageAnswer::Yes, ""}),
            MessageAnswer::Cancel);
  EXPECT_EQ(title, "Tavelnor");
  EXPECT_EQ(messageBox.Show({"x", MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
                             ""}),
            MessageAnswer::No);
}

}  // namespace
}  // namespace tavelnor
