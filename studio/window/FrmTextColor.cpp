/*
 * Edits the font, style, size and colour of one text record in a dialog with a live example. The
 * constructor copies the record into result_ and derives choice_ from it; choice_ holds every
 * current value, including ones the lists cannot show. Each control's signal writes into choice_
 * and redraws the example, while showChoice() fills the controls with signals blocked so that
 * filling them changes nothing. Only accept() writes choice_ back into result_, so the copy is
 * changed only by OK.
 */
#include "FrmTextColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kivra::studio {

namespace {

const QStringList kStyleItems = {"Regular", "Bold", "Italic", "BoldItalic"};
// The 18 sizes are offered as entries, but any size that parseFontSize accepts can be typed
// instead.
const QStringList kSizeItems = {"8",  "9",  "10", "11", "12", "14", "16", "18", "20",
                                "22", "24", "26", "28", "30", "32", "36", "48", "72"};

// A small sample of a colour for its list item; a see-through colour shows
// over a chequer so that it does not pass for white.
QIcon swatch(quint32 argb) {
    // The chequer is painted in 4 × 4 grey squares on white, each row of squares shifted by 4
    // pixels. At y = 0 squares start at x = 0, 8, 16; at y = 4 at x = 4, 12; at y = 8 at x = 0, 8,
    // 16 again.
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    for (int y = 0; y < pixmap.height(); y += 4) {
        for (int x = (y / 4) % 2 * 4; x < pixmap.width(); x += 8)
            painter.fillRect(x, y, 4, 4, QColor(0xCC, 0xCC, 0xCC));
    }
    // The colour is painted over the chequer, so a partly see-through colour lets the squares show
    // through and an opaque one hides them.
    painter.fillRect(pixmap.rect(), QColor::fromRgba(argb));
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // The rectangle is shrunk by one pixel because a drawn outline reaches one pixel past its
    // rectangle; without this, the right and bottom edges would fall outside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

QComboBox* list(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QCheckBox* box(QWidget* parent, const QString& caption, const QString& name) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

// choice_ and renderingHint_ are taken from the record once. The controls only ever change
// choice_, never the record copy.
FrmTextColor::FrmTextColor(const TextRecord& text, QWidget* parent)
    : QDialog(parent), result_(text), choice_(fontChoiceOf(text)),
      renderingHint_(text.renderingHint) {
    setObjectName("FrmTextColor");
    setWindowTitle("Choose Font");
    buildControls();
    // preview() is called here because showChoice() blocks the signals that would otherwise draw
    // the first example.
    showChoice();
    preview();
}

void FrmTextColor::buildControls() {
    font_ = list(this, "CmbFont");
    font_->addItems(GetFixedFonts());
    font_->setMaxVisibleItems(16);
    // Long family names must not stretch the dialog.
    font_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    font_->setMinimumContentsLength(22);

    style_ = list(this, "CmbStyle");
    style_->addItems(kStyleItems);
    underline_ = box(this, "Underline", "ChkUnderline");
    strikeout_ = box(this, "Strikeout", "ChkStrikeout");

    size_ = list(this, "CmbSize");
    size_->setEditable(true);
    size_->setInsertPolicy(QComboBox::NoInsert); // a typed size is used, not added to the list
    size_->addItems(kSizeItems);
    // All 18 entries are visible when the list opens.
    size_->setMaxVisibleItems(kSizeItems.size());
    size_->setMinimumContentsLength(5);
    size_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    colour_ = list(this, "CmbColor");
    // Items are added in IniGDIColor() order, so an item's index is also its index into
    // IniGDIColor(); colourPicked() depends on this.
    for (const NamedColour& c : IniGDIColor())
        colour_->addItem(swatch(c.argb), QString::fromLatin1(c.name));
    colour_->setMaxVisibleItems(16);

    view_ = new QLabel(this);
    view_->setObjectName("PicView");
    view_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    view_->setAlignment(Qt::AlignCenter);
    // The label's fixed size is the preview image plus its frame on each side. With a frame width
    // of 2, that is kPreviewSize plus 4 in each direction.
    view_->setFixedSize(kPreviewSize + QSize(2, 2) * view_->frameWidth());

    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("CmdColor0");
    ok_->setDefault(true);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CmdColor1");

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(16);
    boxes->addWidget(underline_);
    boxes->addWidget(strikeout_);
    boxes->addStretch();

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow("Font:", font_);
    form->addRow("Style:", style_);
    form->addRow(QString(), boxes);
    form->addRow("Size:", size_);
    form->addRow("Color:", colour_);

    auto* example = new QVBoxLayout;
    example->setSpacing(4);
    auto* exampleLabel = new QLabel("Example:", this);
    exampleLabel->setBuddy(view_);
    example->addWidget(exampleLabel);
    example->addWidget(view_);
    example->addStretch();

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(form, 1);
    top->addLayout(example);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(buttons);
    whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(font_, &QComboBox::currentIndexChanged, this, &FrmTextColor::fontPicked);
    connect(style_, &QComboBox::currentIndexChanged, this, &FrmTextColor::styleChanged);
    connect(underline_, &QCheckBox::toggled, this, &FrmTextColor::styleChanged);
    connect(strikeout_, &QCheckBox::toggled, this, &FrmTextColor::styleChanged);
    // editTextChanged fires on every keystroke, so the example follows the typing. editingFinished
    // fires on Enter or when focus leaves the box.
    connect(size_, &QComboBox::editTextChanged, this, &FrmTextColor::sizeTyped);
    connect(size_->lineEdit(), &QLineEdit::editingFinished, this, &FrmTextColor::sizeLeft);
    connect(colour_, &QComboBox::currentIndexChanged, this, &FrmTextColor::colourPicked);
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmTextColor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmTextColor::reject);
}

// Puts the text's values into the controls without taking them back: the
// choice already holds them, including what the lists cannot show.
void FrmTextColor::showChoice() {
    const QSignalBlocker blockFont(font_), blockStyle(style_), blockUnderline(underline_),
        blockStrikeout(strikeout_), blockSize(size_), blockColour(colour_);

    // MatchFixedString compares without regard to case, so a stored "arial" selects a listed
    // "Arial".
    const int family = font_->findText(choice_.fontName, Qt::MatchFixedString);
    if (family >= 0) {
        font_->setCurrentIndex(family);
    } else if (isFontInstalled(choice_.fontName)) {
        // Drawn with a stand-in the system picks (Arial with Liberation Sans).
        font_->insertItem(0, choice_.fontName);
        font_->setItemData(0, "Drawn here with " + resolvedFamily(choice_.fontName),
                           Qt::ToolTipRole);
        font_->setCurrentIndex(0);
    } else if (!choice_.fontName.isEmpty()) {
        // A family this system lacks stays the text's until the user picks
        // another: the résumé may well be shown where the family exists.
        font_->insertItem(0, choice_.fontName);
        QFont shown = font_->font();
        shown.setItalic(true);
        font_->setItemData(0, shown, Qt::FontRole);
        font_->setItemData(0, "Not installed on this computer; the example uses a stand-in",
                           Qt::ToolTipRole);
        font_->setCurrentIndex(0);
        // Here the list's own tooltip is also set, because fontPicked(), which normally copies it,
        // is blocked during this method.
        font_->setToolTip(font_->itemData(0, Qt::ToolTipRole).toString());
    } else {
        // With no family name, no entry is selected, and choice_.fontName stays empty until the
        // user picks one.
        font_->setCurrentIndex(-1);
    }

    style_->setCurrentIndex(styleItemOf(choice_.fontStyle));
    underline_->setChecked(underlineOf(choice_.fontStyle));
    strikeout_->setChecked(strikeoutOf(choice_.fontStyle));

    const QString size = QString::number(choice_.fontSize);
    // A size that is not in the list gives index -1. Setting the edit text afterwards still shows
    // it: 13 shows as "13" with no entry selected.
    size_->setCurrentIndex(size_->findText(size, Qt::MatchExactly));
    size_->setEditText(size);

    // A colour the list does not name shows no item; its value is still the
    // choice's and is what OK stores.
    colour_->setCurrentIndex(colourIndex(choice_.colour));
    // The placeholder shows only when no item is current. It is the colour as uppercase hex with
    // alpha first, such as 0x80FF0000 shown as "#80FF0000".
    colour_->setPlaceholderText(QColor::fromRgba(choice_.colour).name(QColor::HexArgb).toUpper());
}

void FrmTextColor::fontPicked(int index) {
    // Index -1 arrives when the selection is cleared and leaves the chosen family as it was.
    if (index < 0)
        return;
    choice_.fontName = font_->itemText(index);
    font_->setToolTip(font_->itemData(index, Qt::ToolTipRole).toString());
    preview();
}

void FrmTextColor::styleChanged() {
    // One slot serves all three controls and reads all three each time, so the combined style is
    // the same whichever control changed.
    choice_.fontStyle =
        ReadStyleControls(style_->currentIndex(), underline_->isChecked(), strikeout_->isChecked());
    preview();
}

void FrmTextColor::sizeTyped(const QString& text) {
    // Text that parseFontSize does not accept changes nothing: choice_ keeps the last accepted
    // size and the example stays as it was.
    if (const auto size = parseFontSize(text)) {
        choice_.fontSize = *size;
        preview();
    }
}

// Once the user leaves the box it shows the size in use, so that "12.5" or
// a rejected entry does not look as if it had been taken.
void FrmTextColor::sizeLeft() {
    const QString size = QString::number(choice_.fontSize);
    if (size_->currentText() != size) {
        // The blocker keeps setEditText() from calling sizeTyped() again for text that already
        // matches choice_.
        const QSignalBlocker block(size_);
        size_->setEditText(size);
    }
}

void FrmTextColor::colourPicked(int index) {
    // The bounds check keeps the index within IniGDIColor(). -1, from a colour the list does not
    // name, is ignored.
    if (index < 0 || index >= kNamedColourCount)
        return;
    choice_.colour = IniGDIColor()[index].argb;
    preview();
}

void FrmTextColor::preview() {
    // The example is drawn from choice_ alone, with the rendering hint kept from the record.
    view_->setPixmap(QPixmap::fromImage(PreviewFont(choice_, renderingHint_)));
}

void FrmTextColor::accept() {
    // Only here does the choice reach result_. Cancel leaves result_ as the copy made in the
    // constructor.
    applyFontChoice(result_, choice_);
    QDialog::accept();
}

} // namespace kivra::studio
