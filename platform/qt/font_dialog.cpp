/*
 * Builds the font dialog and keeps its controls in step with each other. The constructor fills the
 * widgets from the request's preset, lays them out and only then connects their signals, so
 * filling them triggers no updates. After that, each change of a control runs Refresh, which reads
 * the controls back through Chosen, redraws the sample and enables or disables OK. The widgets are
 * the only store of the choice; there is no separate copy to keep current.
 */
#include "platform/qt/font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "core/settings/settings_keys.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/text_font.h"

namespace tavelnor {
namespace {

// Only suggestions: the size box is editable, and a preset outside this list is shown as well.
constexpr double StandardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The sixteen basic colours as 0x00BBGGRR, in the order of their names.
constexpr std::int32_t BasicColors[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

QIcon Swatch(const QColor& color) {
  QPixmap pixmap(24, 12);
  pixmap.fill(color);
  return QIcon(pixmap);
}

// The 'g' format drops trailing zeros, so 12.0 shows as "12" and 10.5 as "10.5".
QString SizeText(double size) { return QString::number(size, 'g', 6); }

}  // namespace

FontDialog::FontDialog(const FontDialogRequest& request, const ScreenFontCatalog& fonts,
                       std::function<void()> showHelp, QWidget* parent)
    : QDialog(parent), fonts_(fonts), refuseUninstalledNames_(request.refuseUninstalledNames) {
  setWindowTitle(ToQString(request.title));

  name_ = new QLineEdit(ToQString(request.preset.name));
  families_ = new QListWidget;
  QStringList names;
  for (const InstalledFont& font : fonts.InstalledFonts()) {
    const QString name = ToQString(font.name);
    // Several catalog entries may share a name; the list shows it once, at its first place.
    if (!names.contains(name)) names << name;
  }
  families_->addItems(names);

  size_ = new QComboBox;
  size_->setEditable(true);
  // Limits typing to numbers with at most two decimals. A half-typed or empty box is still
  // possible, which is why Chosen checks the text again.
  size_->setValidator(new QDoubleValidator(SmallestFontSize, LargestFontSize, 2, size_));
  for (double size : StandardSizes) size_->addItem(SizeText(size));
  size_->setCurrentText(SizeText(request.preset.size));

  bold_ = new QCheckBox(ToQString(messages::FontDialogBold));
  bold_->setChecked(request.preset.bold);
  italic_ = new QCheckBox(ToQString(messages::FontDialogItalic));
  italic_->setChecked(request.preset.italic);
  strikethrough_ = new QCheckBox(ToQString(messages::FontDialogStrikethrough));
  strikethrough_->setChecked(request.preset.strikethrough);
  underline_ = new QCheckBox(ToQString(messages::FontDialogUnderline));
  underline_->setChecked(request.preset.underline);

  color_ = new QComboBox;
  for (int i = 0; i < 16; ++i) {
    // The colour value travels as the entry's data, and the index ties it to its name, so the
    // message names must keep the order of BasicColors.
    color_->addItem(Swatch(ToQColor(BasicColors[i], Qt::black)),
                    ToQString(messages::FontDialogColorNames[i]), BasicColors[i]);
  }
  // Comes after the sixteen entries are in, since it looks for the preset among them before adding
  // one of its own.
  SelectColor(request.preset.color);

  sample_ = new QLabel(ToQString(messages::FontDialogSampleText));
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setMinimumHeight(64);

  auto* nameLabel = new QLabel(ToQString(messages::FontDialogName));
  nameLabel->setBuddy(name_);
  auto* sizeLabel = new QLabel(ToQString(messages::FontDialogSize));
  sizeLabel->setBuddy(size_);

  auto* style = new QGroupBox(ToQString(messages::FontDialogStyle));
  auto* styleLayout = new QVBoxLayout(style);
  styleLayout->addWidget(bold_);
  styleLayout->addWidget(italic_);

  auto* effects = new QGroupBox(ToQString(messages::FontDialogEffects));
  auto* effectsLayout = new QVBoxLayout(effects);
  effectsLayout->addWidget(strikethrough_);
  effectsLayout->addWidget(underline_);
  auto* colorLabel = new QLabel(ToQString(messages::FontDialogColor));
  colorLabel->setBuddy(color_);
  effectsLayout->addWidget(colorLabel);
  effectsLayout->addWidget(color_);
  // Hidden controls keep their state, so without effects shown Chosen still returns the preset's
  // strikethrough, underline and colour.
  effects->setVisible(request.showEffects);

  auto* sampleBox = new QGroupBox(ToQString(messages::FontDialogSample));
  (new QVBoxLayout(sampleBox))->addWidget(sample_);

  auto* buttons = new QDialogButtonBox(Qt::Vertical);
  ok_ = buttons->addButton(ToQString(messages::ButtonOk), QDialogButtonBox::AcceptRole);
  buttons->addButton(ToQString(messages::ButtonCancel), QDialogButtonBox::RejectRole);
  if (request.showHelpButton) {
    help_ = buttons->addButton(ToQString(messages::ButtonHelp), QDialogButtonBox::HelpRole);
    connect(help_, &QPushButton::clicked, this, [showHelp] { showHelp(); });
  }
  ok_->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(nameLabel, 0, 0);
  layout->addWidget(name_, 1, 0);
  // The family list spans rows 2 to 4, beside the style and effects groups; the sample takes row 5
  // under both columns, and the buttons run down all six rows of the third.
  layout->addWidget(families_, 2, 0, 3, 1);
  layout->addWidget(sizeLabel, 0, 1);
  layout->addWidget(size_, 1, 1);
  layout->addWidget(style, 2, 1);
  layout->addWidget(effects, 3, 1);
  layout->addWidget(sampleBox, 5, 0, 1, 2);
  layout->addWidget(buttons, 0, 2, 6, 1);

  MarkNamedFamily();
  // Picking a family writes its name into the name box, whose own signal then does the marking and
  // the refresh.
  connect(families_, &QListWidget::currentTextChanged, name_, &QLineEdit::setText);
  connect(name_, &QLineEdit::textChanged, this, [this] {
    MarkNamedFamily();
    Refresh();
  });
  connect(size_, &QComboBox::currentTextChanged, this, [this] { Refresh(); });
  for (QCheckBox* box : {bold_, italic_, strikethrough_, underline_}) {
    connect(box, &QCheckBox::toggled, this, [this] { Refresh(); });
  }
  connect(color_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  // Nothing has called Refresh so far, so this sets the first sample and the first state of OK.
  Refresh();
}

FontAttributes FontDialog::Chosen() const {
  FontAttributes font;
  font.name = ToUtf8(name_->text());
  bool isNumber = false;
  const double size = size_->currentText().toDouble(&isNumber);
  // Text that is no number, or a size of zero or less, gives the fallback, so the sample has a
  // usable size while the user is typing: "10.5" gives 10.5, an empty box the fallback.
  font.size = isNumber && size > 0 ? size : FallbackFontSize;
  font.bold = bold_->isChecked();
  font.italic = italic_->isChecked();
  font.strikethrough = strikethrough_->isChecked();
  font.underline = underline_->isChecked();
  // Read from the entry's data and not from its index, which shifts by one when SelectColor has
  // put a custom colour in front.
  font.color = color_->currentData().toInt();
  return font;
}

bool FontDialog::NameAcceptable() const {
  // The catalog is asked only if the request refuses unknown names; otherwise whatever is typed
  // passes.
  return !refuseUninstalledNames_ || fonts_.Find(ToUtf8(name_->text())) != nullptr;
}

// A preset that is none of the basic colours (a system colour, a colour set by hand) is kept as
// an entry of its own, so OK without touching the colour keeps it.
void FontDialog::SelectColor(std::int32_t color) {
  // Searches by stored value, so a preset of 0x0000FF selects the basic entry with that value and
  // adds none.
  const int index = color_->findData(color);
  if (index >= 0) {
    color_->setCurrentIndex(index);
    return;
  }
  color_->insertItem(0, Swatch(ToQColor(color, palette().color(QPalette::Text))),
                     ToQString(messages::FontDialogCustomColor), color);
  color_->setCurrentIndex(0);
}

// The list marks the family the name box names, also while the user types the name; a name
// that no family carries marks none.
void FontDialog::MarkNamedFamily() {
  // Without the blocker, clearing the mark would send an empty text to the name box and wipe out
  // what the user is typing.
  const QSignalBlocker keepTheName(families_);
  // The match is exact, case included, and the list holds each name once, so there is at most one
  // hit.
  const QList<QListWidgetItem*> found = families_->findItems(name_->text(), Qt::MatchExactly);
  families_->setCurrentItem(found.isEmpty() ? nullptr : found.front());
}

void FontDialog::Refresh() {
  ok_->setEnabled(NameAcceptable());
  const FontAttributes font = Chosen();
  sample_->setFont(ToQFont(font, fonts_));
  // A changed copy of the label's palette is set back, so its other colours stay. The local name
  // hides the dialog's palette(), hence the explicit this below.
  QPalette palette = sample_->palette();
  palette.setColor(QPalette::WindowText,
                   ToQColor(font.color, this->palette().color(QPalette::Text)));
  sample_->setPalette(palette);
}

}  // namespace tavelnor
