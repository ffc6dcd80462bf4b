#pragma once
// The font dialog: a family list of the installed screen fonts, size, bold, italic and, with
// effects shown, strikethrough, underline and colour; OK, Cancel and an optional Help button.
#include <QDialog>
#include <functional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/qt/screen_fonts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavelnor {

class FontDialog : public QDialog {
 public:
  FontDialog(const FontDialogRequest& request, const ScreenFontCatalog& fonts,
             std::function<void()> showHelp, QWidget* parent = nullptr);

  // What the dialog shows now, as the text box would take it.
  FontAttributes Chosen() const;
  // False while the name box holds a name that no installed font carries and the request
  // refuses such names; OK is disabled then.
  bool NameAcceptable() const;

  QLineEdit* NameBox() const { return name_; }
  QComboBox* SizeBox() const { return size_; }
  QComboBox* ColorBox() const { return color_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* HelpButton() const { return help_; }

 private:
  void SelectColor(std::int32_t color);
  void MarkNamedFamily();
  void Refresh();

  const ScreenFontCatalog& fonts_;
  bool refuseUninstalledNames_;
  QLineEdit* name_;
  QListWidget* families_;
  QComboBox* size_;
  QCheckBox* bold_;
  QCheckBox* italic_;
  QCheckBox* strikethrough_;
  QCheckBox* underline_;
  QComboBox* color_;
  QLabel* sample_;
  QPushButton* ok_;
  QPushButton* help_ = nullptr;
};

}  // namespace tavelnor
