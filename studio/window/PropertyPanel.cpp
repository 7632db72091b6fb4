#include "PropertyPanel.h"

#include "platform/HexPad.h"
#include "platform/Rounding.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/WindowLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kivra::studio {

namespace {

constexpr int kMargin = 8;
constexpr int kListTop = 30;
constexpr int kPanelTop = 64;
constexpr int kWordMinimum = 100;

struct PersonalFieldRow {
    PersonalField field;
    const char* label;
    const char* name;
};
constexpr PersonalFieldRow kPersonalRows[] = {
    {PersonalField::FirstName, "First Name", "TxtFirstName"},
    {PersonalField::LastName, "Last Name", "TxtLastName"},
    {PersonalField::Phone, "Phone", "TxtPhone"},
    {PersonalField::Email, "E-mail", "TxtEmail"},
    {PersonalField::Website, "Website", "TxtWebsite"},
    {PersonalField::Address, "Address", "TxtAddress"},
    {PersonalField::PostCode, "Post Code", "TxtPostCode"},
};

QVBoxLayout* column(QWidget* panel) {
    return static_cast<QVBoxLayout*>(panel->layout());
}

QLabel* preview(QWidget* panel, const QString& name) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setFixedSize(128, 128);
    label->setFrameShape(QFrame::Box);
    column(panel)->addWidget(label, 0, Qt::AlignHCenter);
    return label;
}

QPushButton* laterButton(QWidget* panel, const QString& caption, const QString& name) {
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setEnabled(false); // wired with the choosers
    column(panel)->addWidget(button);
    return button;
}

QComboBox* shownList(QWidget* panel, const QString& label, const QString& name,
                     const QStringList& items) {
    column(panel)->addWidget(new QLabel(label, panel));
    auto* list = new QComboBox(panel);
    list->setObjectName(name);
    list->addItems(items);
    list->setEnabled(false);
    column(panel)->addWidget(list);
    return list;
}

void note(QWidget* panel, const QString& text) {
    auto* label = new QLabel(text, panel);
    label->setWordWrap(true);
    column(panel)->addWidget(label);
}

std::array<QLineEdit*, 4> placeFields(QWidget* panel, const QString& prefix) {
    auto* grid = new QGridLayout;
    std::array<QLineEdit*, 4> fields{};
    const char* labels[] = {"Left", "Top", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        fields[i] = new QLineEdit(panel);
        fields[i]->setObjectName(prefix + labels[i]);
        fields[i]->setEnabled(false);
        grid->addWidget(new QLabel(labels[i], panel), (i / 2) * 2, i % 2);
        grid->addWidget(fields[i], (i / 2) * 2 + 1, i % 2);
    }
    column(panel)->addLayout(grid);
    return fields;
}

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text.truncate(end);
    return text;
}

void showPlace(const std::array<QLineEdit*, 4>& fields, const auto& record) {
    const int values[] = {record.left, record.top, record.width, record.height};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(QString::number(values[i]));
}

} // namespace

PropertyPanel::PropertyPanel(Editor& editor, const DrawingContext& context, QWidget* parent)
    : QWidget(parent), editor_(editor), context_(context), label_(new QLabel(this)),
      list_(new QComboBox(this)), panels_(new QStackedWidget(this)) {
    setObjectName("PicTool");
    setFixedWidth(kToolColumnWidth);
    label_->setObjectName("LabPropertity");
    list_->setObjectName("CmbPropertity");
    label_->setTextFormat(Qt::PlainText);

    for (int kind = 0; kind < 5; ++kind) {
        auto* scroll = new QScrollArea(panels_);
        scroll->setObjectName(QString("PicElementLoc%1").arg(kind));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(kMargin, 0, kMargin, kMargin);
        layout->setSpacing(4);
        scroll->setWidget(content);
        pages_[kind] = content;
        panels_->addWidget(scroll);
    }

    // Panel 0: an ordinary page.
    QWidget* page = pages_[PageObject];
    tabName_ =
        editableField(page, "Tab Name", "TxtTabName", kPageNameWidth, [this](const QString& t) {
            renamePage(editor_.document(), editor_.state().currentPage, t);
        });
    tabPicture_ = shownField(page, "Tab Picture", "TxtTabPicture");
    laterButton(page, "Choose Picture", "CmdTabPicture");
    tabPicAlign_ = shownList(page, "Picture Placement", "CombTabPicAlign",
                             {"Fitness", "Fitness & Center", "Center", "Original"});
    column(page)->addWidget(new QLabel("Tab Icon", page));
    tabIcon_ = preview(page, "PicTabIcon");
    laterButton(page, "Change Tab Icon", "CmdTabIcon");
    note(page, "Minimum Size 128 * 128 (Pixels)");

    // Panel 1: an image.
    QWidget* image = pages_[ImageObject];
    imgName_ = shownField(image, "Image Name", "TxtImgName");
    imgFile_ = shownField(image, "Image File", "TxtImgFile");
    laterButton(image, "Choose Image", "CmdImgFile");
    imgPlace_ = placeFields(image, "TxtImg");

    // Panel 2: a text.
    QWidget* text = pages_[TextObject];
    textName_ = shownField(text, "Text Name", "TxtTextName");
    textPlace_ = placeFields(text, "TxtFont");
    fontName_ = shownField(text, "Font", "TxtFontName");
    laterButton(text, "Choose Font", "CmdFont");
    align_[0] = shownList(text, "Horizontal Alignment", "CombAlign0",
                          {"0 - Left Just", "1 - Center ", "2 - Right Just"});
    align_[1] = shownList(text, "Vertical Alignment", "CombAlign1",
                          {"0 - Top Just", "1 - Center", "2 - Bottom Just"});
    shadow_ = shownList(text, "Shadow", "CombFontShadow", {"False", "True"});
    hint_ = shownList(text, "Rendering", "CombTextHint",
                      {"SystemDefault", "SingleBitPerPixelGridFit", "SingleBitPerPixel",
                       "AntiAliasGridFit", "AntiAlias", "ClearTypeGridFit"});
    // The text itself comes last and reaches down to the panel's bottom.
    column(text)->addWidget(new QLabel("Text", text));
    word_ = new QPlainTextEdit(text);
    word_->setObjectName("TxtWord");
    word_->setReadOnly(true);
    word_->setMinimumHeight(kWordMinimum);
    column(text)->addWidget(word_, 1);

    // Panel 3: the person on the first page.
    QWidget* person = pages_[TitlePageObject];
    for (std::size_t i = 0; i < personal_.size(); ++i) {
        const PersonalFieldRow row = kPersonalRows[i];
        personal_[i] = editableField(
            person, row.label, row.name, personalFieldWidth(row.field),
            [this, row](const QString& t) { setPersonalField(editor_.document(), row.field, t); });
    }
    column(person)->addWidget(new QLabel("User Icon", person));
    userIcon_ = preview(person, "PicUserIcon");
    laterButton(person, "Change User Icon", "CmdUserIcon");
    note(person, "Minimum Size 128 * 128 (Pixels)");

    // Panel 4: the slide show.
    QWidget* show = pages_[SlideShowObject];
    keepOnTime_ = shownField(show, "Holding Time", "TxtKeepOnTime");
    keepOnTime_->setToolTip("The frame's holding time");
    bakColor_ = shownField(show, "Background Color", "TxtBakColor");
    laterButton(show, "Choose Backgroup Color", "CmdBakColor");
    bakPic_ = shownField(show, "Background Picture", "TxtBakPic");
    laterButton(show, "Choose Backgroup Picture", "CmdBakPic");
    bakMusic_ = shownField(show, "Background Music", "TxtBakMusic");
    laterButton(show, "Choose Backgroup Music", "CmdBakMusic");
    QStringList volumes;
    for (int v = 0; v <= 100; v += 10)
        volumes << QString::number(v);
    musicVol_ = shownList(show, "Music Volume", "CmbMusicVol", volumes);
    autoRepeat_ = shownList(show, "Repeat Music", "CmbAutoRepeat", {"False", "True"});
    showSpeed_ = shownList(show, "Transition Speed", "CmbShowSpeed",
                           {"Very Fast", "Fast", "Medium", "Slow", "Very Slow"});
    showAsRun_ = shownList(show, "Start With Slide Show", "CmbShowAsRun", {"False", "True"});

    for (QWidget* content : pages_)
        column(content)->addStretch(content == text ? 0 : 1);

    connect(list_, &QComboBox::activated, this, [this](int index) { editor_.selectItem(index); });
    connect(&editor_, &Editor::selectionChanged, this, &PropertyPanel::fill);
}

QLineEdit* PropertyPanel::editableField(QWidget* panel, const QString& label, const QString& name,
                                        int width, std::function<void(const QString&)> store) {
    auto* caption = new QLabel(label, panel);
    auto* field = new QLineEdit(panel);
    field->setObjectName(name);
    field->setMaxLength(width);
    caption->setBuddy(field);
    column(panel)->addWidget(caption);
    column(panel)->addWidget(field);
    committers_.push_back({field, std::move(store)});
    // Enter and leaving the field both store it.
    connect(field, &QLineEdit::editingFinished, this,
            [committer = committers_.back()] { committer.commit(); });
    return field;
}

QLineEdit* PropertyPanel::shownField(QWidget* panel, const QString& label, const QString& name) {
    auto* field = new QLineEdit(panel);
    field->setObjectName(name);
    field->setEnabled(false); // editable once its edit is built
    column(panel)->addWidget(new QLabel(label, panel));
    column(panel)->addWidget(field);
    return field;
}

void PropertyPanel::Committer::commit() const {
    if (!field->isModified())
        return;
    field->setModified(false);
    store(field->text());
}

void PropertyPanel::commitPending() {
    for (const Committer& c : committers_)
        c.commit();
}

QList<QWidget*> PropertyPanel::tabOrder() const {
    QList<QWidget*> order{list_};
    for (const Committer& c : committers_)
        order << c.field;
    return order;
}

void PropertyPanel::fill() {
    const PageDrawing& drawing = editor_.drawing();
    {
        const QSignalBlocker quiet(list_);
        QStringList shown;
        for (int i = 0; i < list_->count(); ++i)
            shown << list_->itemText(i);
        if (shown != drawing.captions) {
            list_->clear();
            list_->addItems(drawing.captions);
        }
        list_->setCurrentIndex(editor_.selectedItem());
    }
    const int item = editor_.selectedItem();
    label_->setText("Propertity - " + (item >= 0 ? drawing.captions.value(item) : QString()));
    const int kind = editor_.state().selected.kind;
    if (kind != panels_->currentIndex()) {
        // Qt would hand the focus to the next panel's first field, where the
        // next keys would edit something the user never chose.
        if (panels_->isAncestorOf(QApplication::focusWidget()))
            list_->setFocus();
        panels_->setCurrentIndex(kind);
    }
    fillPanel(kind);
}

void PropertyPanel::fillPanel(int kind) {
    const Document& doc = editor_.records();
    const int number = editor_.state().selected.number;
    const auto set = [](QLineEdit* field, const QString& text) {
        // Filling is not typing: nothing is stored or marked changed, and
        // the caret of a field being typed in stays where it is.
        if (field->text() != text) {
            field->setText(text);
            if (!field->hasFocus())
                field->setCursorPosition(0);
        }
        field->setModified(false);
    };
    switch (kind) {
    case PageObject: {
        const int p = editor_.state().currentPage;
        const PageRecord& record = doc.pages[p];
        set(tabName_, fieldText(record.name));
        set(tabPicture_, fieldText(record.picture.file));
        tabPicAlign_->setCurrentIndex(record.picture.placement);
        tabIcon_->setPixmap(QPixmap::fromImage(
            iconPreview(fieldText(record.iconFile), context_.resources.image(p), context_)));
        break;
    }
    case ImageObject: {
        const ImageRecord& record = doc.images[number];
        set(imgName_, fieldText(record.name));
        set(imgFile_, fieldText(record.file));
        showPlace(imgPlace_, record);
        break;
    }
    case TextObject: {
        const TextRecord& record = doc.texts[number];
        set(textName_, fieldText(record.name));
        word_->setPlainText(withoutTrailingBlanks(storedFieldText(record.text)));
        showPlace(textPlace_, record);
        set(fontName_, fieldText(record.fontName));
        align_[0]->setCurrentIndex(record.alignment);
        align_[1]->setCurrentIndex(record.verticalAlignment);
        shadow_->setCurrentIndex(record.shadow != 0 ? 1 : 0);
        hint_->setCurrentIndex(record.renderingHint);
        break;
    }
    case TitlePageObject:
        for (std::size_t i = 0; i < personal_.size(); ++i)
            set(personal_[i], personalFieldText(doc, kPersonalRows[i].field));
        userIcon_->setPixmap(QPixmap::fromImage(
            iconPreview(fieldText(doc.personal.photoFile),
                        context_.resources.image(ResourceImages::kDefaultPhoto), context_)));
        break;
    case SlideShowObject:
        set(keepOnTime_, QString::number(doc.settings.holdingTime));
        set(bakColor_, "     &H" + platform::HexPad(doc.settings.backgroundColour, 8));
        set(bakPic_, fieldText(doc.settings.backgroundPicture));
        set(bakMusic_, fieldText(doc.settings.musicFile));
        musicVol_->setCurrentIndex(platform::nearest(doc.settings.volume / 100.0));
        autoRepeat_->setCurrentIndex(doc.settings.repeat != 0 ? 1 : 0);
        showSpeed_->setCurrentIndex(platform::nearest(doc.settings.transitionSpeed / 10.0));
        showAsRun_->setCurrentIndex(doc.settings.runSlideShow != 0 ? 1 : 0);
        break;
    default:
        break;
    }
}

void PropertyPanel::resizeEvent(QResizeEvent*) {
    const int inner = width() - 2 * kMargin;
    label_->setGeometry(kMargin, 6, inner, 20);
    list_->setGeometry(kMargin, kListTop, inner, 26);
    if (const auto h = panelHeight(height()))
        panels_->setGeometry(0, kPanelTop, width(), *h);
    const int wordTop = word_->mapTo(pages_[TextObject], QPoint()).y();
    word_->setMinimumHeight(wordFieldHeight(panels_->height(), wordTop).value_or(kWordMinimum));
}

} // namespace kivra::studio
