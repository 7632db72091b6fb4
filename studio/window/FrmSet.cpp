/*
 * Edits a résumé's page size, slide show and background music as a dialog over a SettingsForm. The
 * constructor builds the controls and then fills them from IniCBFrame(settings); until OK, the
 * controls alone hold the user's changes. On OK, form() reads the controls back, and
 * applySettingsForm checks them against the settings the dialog was given. An error shows a
 * message and puts focus on the offending field; success stores the result in chosen_ and closes
 * the dialog.
 */
#include "FrmSet.h"

#include "platform/FileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace kivra::studio {

namespace {

const QString kCaption = QStringLiteral("Setting");

// Object names are set so that tests and scripts can find each control by name.
QCheckBox* box(QWidget* parent, const QString& caption, const QString& name) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

QLineEdit* field(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Single and page step are both 1, so arrow keys, Page Up/Down and clicks in the groove all move
// one step. With one tick per step, every position from 0 to largest has a mark.
QSlider* slider(QWidget* parent, const QString& name, int largest, const QString& tip) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(0, largest);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    s->setToolTip(tip);
    return s;
}

// A slider over three labels: one at each end and one in the middle.
QGridLayout* scale(QSlider* slider, const QString& left, const QString& middle,
                   const QString& right) {
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    // The slider spans all three columns of row 0, and the three labels share row 1, one per
    // column.
    grid->addWidget(slider, 0, 0, 1, 3);
    auto* parent = slider->parentWidget();
    grid->addWidget(new QLabel(left, parent), 1, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(middle, parent), 1, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(right, parent), 1, 2, Qt::AlignRight);
    // Equal outer columns keep the middle label under the middle of the slider.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

} // namespace

// current_ keeps the settings as given; accept() builds on it, so values the form does not show
// are carried into the result. buildControls() must run before showForm(), which writes into the
// controls it creates.
FrmSet::FrmSet(const package::ShowSettings& settings, QWidget* parent)
    : QDialog(parent), current_(settings) {
    setObjectName("FrmSet");
    setWindowTitle(kCaption);
    buildControls();
    showForm(IniCBFrame(settings));
}

void FrmSet::buildControls() {
    auto* frame = new QGroupBox("Frame Size", this);
    frameSize_ = new QComboBox(frame);
    frameSize_->setObjectName("CBFrameSize");
    // The list holds exactly the kFrameSizes entries in order, and form() reports the chosen entry
    // by its index.
    for (const char* entry : kFrameSizes)
        frameSize_->addItem(QString::fromLatin1(entry));
    // Allowing as many visible items as entries lets the whole list open without a scroll bar.
    frameSize_->setMaxVisibleItems(int(kFrameSizes.size()));
    custom_ = box(frame, "Custom Size(pixels)", "ChkCustom");
    width_ = field(frame, "TxtWidth");
    height_ = field(frame, "TxtHeight");
    // Room for five digits; a page is at most 16384 pixels a side.
    const int sideWidth = width_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    width_->setFixedWidth(sideWidth);
    height_->setFixedWidth(sideWidth);
    auto* widthLabel = new QLabel("Width:", frame);
    widthLabel->setBuddy(width_);
    auto* heightLabel = new QLabel("Height:", frame);
    heightLabel->setBuddy(height_);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(frameSize_);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(custom_);
    sizeRow->addStretch();
    auto* boxesRow = new QHBoxLayout;
    boxesRow->addWidget(widthLabel);
    boxesRow->addWidget(width_);
    boxesRow->addSpacing(12);
    boxesRow->addWidget(heightLabel);
    boxesRow->addWidget(height_);
    boxesRow->addStretch();
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(sizeRow);
    frameLayout->addLayout(boxesRow);
    frameLayout->addWidget(new QLabel("(800 x 600 is recommended)", frame));

    auto* show = new QGroupBox("Slide Show", this);
    slide_ = box(show, "Show Slide as Run", "ChkSlide");
    speed_ = slider(show, "SdSpeed", kLargestSpeedStep, "Slide Show Speed");
    auto* showLayout = new QVBoxLayout(show);
    showLayout->addWidget(slide_);
    showLayout->addLayout(scale(speed_, "Fast", "Medium", "Slow"));

    auto* music = new QGroupBox("Background Music", this);
    music_ = field(music, "TxtMusic");
    // "None" is only a first value; showForm() replaces it with the form's music text.
    music_->setText("None");
    // The minimum width is about 36 average characters, so most of a file path stays visible.
    music_->setMinimumWidth(music_->fontMetrics().averageCharWidth() * 36);
    browse_ = new QPushButton("Browser", music);
    browse_->setObjectName("CmdMusic");
    // Without this, pressing Enter while the music box has focus could press Browser; Enter stays
    // on OK, the default button.
    browse_->setAutoDefault(false);
    repeat_ = box(music, "Auto Repeat", "ChkRepeat");
    volume_ = slider(music, "SldBakMusicVol", kLargestVolumeStep, "Backgroup Music Volume");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(music_, 1);
    fileRow->addWidget(browse_);
    auto* musicLayout = new QVBoxLayout(music);
    musicLayout->addLayout(fileRow);
    musicLayout->addWidget(repeat_);
    musicLayout->addLayout(scale(volume_, "0", "50", "100"));

    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("CmdSet0");
    ok_->setDefault(true);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("CmdSet1");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);

    auto* whole = new QVBoxLayout(this);
    whole->addWidget(frame);
    whole->addWidget(show);
    whole->addWidget(music);
    whole->addWidget(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    connect(custom_, &QCheckBox::toggled, this, &FrmSet::customToggled);
    connect(browse_, &QPushButton::clicked, this, &FrmSet::browseMusic);
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmSet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmSet::reject);
}

void FrmSet::showForm(const SettingsForm& form) {
    frameSize_->setCurrentIndex(form.frameItem);
    custom_->setChecked(form.custom);
    // Called directly because setChecked() emits toggled only when the state changes. An unchecked
    // box that stays unchecked would otherwise leave the width and height boxes enabled.
    customToggled(form.custom);
    width_->setText(form.width);
    height_->setText(form.height);
    slide_->setChecked(form.slide);
    speed_->setValue(form.speed);
    music_->setText(form.music);
    // Scrolls to the start, so a long path shows its drive or root folder rather than its end.
    music_->setCursorPosition(0);
    repeat_->setChecked(form.repeat);
    volume_->setValue(form.volume);
}

// Values are copied as shown, without checks. The width and height are raw text, and the frame
// entry is a list index, -1 if nothing is chosen.
SettingsForm FrmSet::form() const {
    SettingsForm form;
    form.frameItem = frameSize_->currentIndex();
    form.custom = custom_->isChecked();
    form.width = width_->text();
    form.height = height_->text();
    form.slide = slide_->isChecked();
    form.speed = speed_->value();
    form.music = music_->text();
    form.repeat = repeat_->isChecked();
    form.volume = volume_->value();
    return form;
}

// The size comes either from the list or from the two boxes, never both.
void FrmSet::customToggled(bool custom) {
    frameSize_->setEnabled(!custom);
    width_->setEnabled(custom);
    height_->setEnabled(custom);
}

// Only fills the box: the file is stored when the user confirms.
void FrmSet::browseMusic() {
    const QString path =
        platform::FileDialog(this, false, "Choose Background Music", "*.mp3|*.mp3");
    if (path.isEmpty())
        return;
    music_->setText(path);
    music_->setCursorPosition(0);
}

void FrmSet::focusField(SettingsField field) {
    QWidget* target = nullptr;
    switch (field) {
    case SettingsField::FrameList:
        target = frameSize_;
        break;
    case SettingsField::Width:
        target = width_;
        break;
    case SettingsField::Height:
        target = height_;
        break;
    case SettingsField::Music:
        target = music_;
        break;
    case SettingsField::None:
        // With no field named, the message alone is shown and focus stays where it was.
        return;
    }
    target->setFocus(Qt::OtherFocusReason);
    // In a text box, the whole entry is selected, so typing replaces the rejected value. The frame
    // list gets focus only.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->selectAll();
}

void FrmSet::accept() {
    // The check runs against current_, not against the chosen_ of an earlier OK, because a
    // rejected OK leaves chosen_ unset.
    const SettingsResult result = applySettingsForm(form(), current_);
    if (!result.settings) {
        QMessageBox message(QMessageBox::Warning, kCaption, result.error, QMessageBox::Ok, this);
        // The message is modal. Focus moves only after it is dismissed, and the dialog stays open
        // because QDialog::accept() is not reached.
        message.exec();
        focusField(result.field);
        return;
    }
    chosen_ = result.settings;
    QDialog::accept();
}

} // namespace kivra::studio
