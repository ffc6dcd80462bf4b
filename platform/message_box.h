#pragma once
// Modal message boxes: text, icon, button set, default button and title; returns the button.
#include <string>

namespace tavelnor {

enum class MessageIcon { None, Information, Exclamation, Stop, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest {
  std::string text;  // UTF-8; line breaks are CR LF
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer defaultButton = MessageAnswer::Ok;
  std::string title;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  virtual MessageAnswer Show(const MessageRequest& request) = 0;
};

}  // namespace tavelnor
