#pragma once
// The help engine: a window showing the help file (HTML) at its top, at the anchor of a topic
// number, or at its page on using the help window.
#include <QPointer>
#include <QTextBrowser>
#include <string>

#include "platform/help_engine.h"

namespace tavelnor {

// The anchor of the help file's page on using the help window.
inline constexpr char HelpOnHelpAnchor[] = "using-help";

class QtHelpEngine : public HelpEngine {
 public:
  QtHelpEngine() = default;
  QtHelpEngine(const QtHelpEngine&) = delete;
  QtHelpEngine& operator=(const QtHelpEngine&) = delete;
  ~QtHelpEngine() override;

  void SetHelpFile(const std::string& path) override;
  void Show(HelpCommand command, int topic = 0) override;

  // The help window, or nullptr while none was opened.
  QTextBrowser* Window() const { return window_; }

 private:
  void ShowAt(const QString& anchor);

  std::string path_;
  QPointer<QTextBrowser> window_;
};

}  // namespace tavelnor
