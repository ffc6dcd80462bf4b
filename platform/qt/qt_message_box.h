#pragma once
// Modal message boxes as QMessageBox. Tests answer them through the answerer seam, which gets
// the fully built box instead of a modal loop and returns the button to press.
#include <QMessageBox>
#include <functional>

#include "platform/message_box.h"

namespace tavelnor {

class QtMessageBox : public MessageBox {
 public:
  using Answerer = std::function<QAbstractButton*(QMessageBox& box)>;

  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}

  MessageAnswer Show(const MessageRequest& request) override;

  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  QWidget* parent_;
  Answerer answerer_;
};

}  // namespace tavelnor
