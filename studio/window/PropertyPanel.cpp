/*
 * Builds the property column: a caption, a combo listing the page's objects, and a stack of five
 * scrolled panels whose stack index equals the selection kind. The field helpers record each
 * editable field as a Committer holding its kind and a store function. A field is stored on
 * editingFinished only if it was modified, and it is passed targets_[kind]: the page and selection
 * remembered when that panel was last filled. commitPending flushes the fields before a choice
 * list or the font dialog acts. fill refreshes the combo and the panel on selection changes, and
 * showFrame copies the dragged frame into the position fields.
 */
#include "PropertyPanel.h"

#include "FrmTextColor.h"
#include "platform/HexPad.h"
#include "platform/WindowsColour.h"
#include "studio/core/TextFields.h"
#include "studio/editor/Editor.h"
#include "studio/editor/ObjectEdits.h"
#include "studio/editor/PanelChoices.h"
#include "studio/editor/ShowEdits.h"
#include "studio/editor/WindowLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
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

// These are vertical positions used by resizeEvent: the object list goes at kListTop and the panel
// stack at kPanelTop.
constexpr int kMargin = 8;
constexpr int kListTop = 30;
constexpr int kPanelTop = 64;
// This is the smallest height of the words field, and also the height used when wordFieldHeight
// gives no value.
constexpr int kWordMinimum = 100;
constexpr int kHoldingTimeDigits = 10; // milliseconds up to the 32-bit limit

// The rows are in the order of personal_; the constructor and fillPanel both pair personal_[i]
// with kPersonalRows[i].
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

// Each panel's content gets a QVBoxLayout in the constructor. The cast assumes that layout and
// does not check it.
QVBoxLayout* column(QWidget* panel) {
    return static_cast<QVBoxLayout*>(panel->layout());
}

// The preview is 128 by 128 pixels, the size named in the note placed under it.
QLabel* preview(QWidget* panel, const QString& name) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setFixedSize(128, 128);
    label->setFrameShape(QFrame::Box);
    column(panel)->addWidget(label, 0, Qt::AlignHCenter);
    return label;
}

QPushButton* button(QWidget* panel, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, panel);
    b->setObjectName(name);
    column(panel)->addWidget(b);
    return b;
}

void note(QWidget* panel, const QString& text) {
    auto* label = new QLabel(text, panel);
    label->setWordWrap(true);
    column(panel)->addWidget(label);
}

} // namespace

// Each of the five panels is a scroll area around a content widget. pages_[kind] and the stack
// index both use the kind's value, which fill relies on when it calls setCurrentIndex(kind).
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
    // The rename goes to the page held in the panel's target, which may differ from the page shown
    // now.
    tabName_ = editableField(page, PageObject, "Tab Name", "TxtTabName", kPageNameWidth,
                             [this](const Target& t, const QString& text) {
                                 renamePage(editor_.document(), t.page, text);
                             });
    tabPicture_ = shownField(page, "Tab Picture", "TxtTabPicture");
    connect(button(page, "Choose Picture", "CmdTabPicture"), &QPushButton::clicked, &editor_,
            &Editor::choosePagePicture);
    tabPicAlign_ = choiceList(
        page, PageObject, "Picture Placement", "CombTabPicAlign", pagePlacementChoice(),
        [this](const Target& t, int mode) { setPagePlacement(editor_.document(), t.page, mode); });
    column(page)->addWidget(new QLabel("Tab Icon", page));
    tabIcon_ = preview(page, "PicTabIcon");
    connect(button(page, "Change Tab Icon", "CmdTabIcon"), &QPushButton::clicked, &editor_,
            &Editor::choosePageIcon);
    note(page, "Minimum Size 128 * 128 (Pixels)");

    // Panel 1: an image.
    QWidget* image = pages_[ImageObject];
    imgName_ = editableField(image, ImageObject, "Image Name", "TxtImgName", kObjectNameWidth,
                             [this](const Target& t, const QString& text) {
                                 renameObject(editor_.document(), t.selection, text);
                             });
    imgFile_ = shownField(image, "Image File", "TxtImgFile");
    // The image file is chosen for the image the panel was last filled for.
    connect(button(image, "Choose Image", "CmdImgFile"), &QPushButton::clicked, this,
            [this] { editor_.chooseImageFile(targets_[ImageObject].selection); });
    // The prefix gives field names such as TxtImgLeft and TxtImgHeight.
    imgPlace_ = placeFields(image, ImageObject, "TxtImg");

    // Panel 2: a text.
    QWidget* text = pages_[TextObject];
    textName_ = editableField(text, TextObject, "Text Name", "TxtTextName", kObjectNameWidth,
                              [this](const Target& t, const QString& name) {
                                  renameObject(editor_.document(), t.selection, name);
                              });
    textPlace_ = placeFields(text, TextObject, "TxtFont");
    fontName_ = shownField(text, "Font", "TxtFontName");
    connect(button(text, "Choose Font", "CmdFont"), &QPushButton::clicked, this,
            &PropertyPanel::chooseFont);
    // Wraps a setter into a store function that edits the target text under the label what. A
    // target that holdsObject no longer finds is skipped.
    const auto textChoice = [this](const QString& what, auto set) {
        return [this, what, set](const Target& t, int value) {
            if (holdsObject(editor_.records(), t.selection))
                editText(editor_.document(), t.selection.number, what,
                         [&](TextRecord& r) { set(r, value); });
        };
    };
    align_[0] = choiceList(
        text, TextObject, "Horizontal Alignment", "CombAlign0", horizontalAlignmentChoice(),
        textChoice(tr("Align Text"), [](TextRecord& r, int v) { r.alignment = v; }));
    align_[1] = choiceList(
        text, TextObject, "Vertical Alignment", "CombAlign1", verticalAlignmentChoice(),
        textChoice(tr("Align Text"), [](TextRecord& r, int v) { r.verticalAlignment = v; }));
    shadow_ = choiceList(
        text, TextObject, "Shadow", "CombFontShadow", shadowChoice(),
        textChoice(tr("Text Shadow"), [](TextRecord& r, int v) { r.shadow = std::int16_t(v); }));
    hint_ = choiceList(
        text, TextObject, "Rendering", "CombTextHint", renderingHintChoice(),
        textChoice(tr("Text Rendering"), [](TextRecord& r, int v) { r.renderingHint = v; }));
    // The words come last and reach down to the panel's bottom. Enter
    // writes a new line; leaving the field stores it.
    column(text)->addWidget(new QLabel("Text", text));
    // A QPlainTextEdit has no editingFinished signal, so the event filter stores the words when
    // the field loses focus. Stretch 1 lets it take the height left in the panel.
    word_ = new QPlainTextEdit(text);
    word_->setObjectName("TxtWord");
    word_->setMinimumHeight(kWordMinimum);
    word_->installEventFilter(this);
    column(text)->addWidget(word_, 1);

    // Panel 3: the person on the first page.
    QWidget* person = pages_[TitlePageObject];
    // Each row is captured by value, so every store function keeps its own field.
    for (std::size_t i = 0; i < personal_.size(); ++i) {
        const PersonalFieldRow row = kPersonalRows[i];
        personal_[i] = editableField(person, TitlePageObject, row.label, row.name,
                                     personalFieldWidth(row.field),
                                     [this, row](const Target&, const QString& t) {
                                         setPersonalField(editor_.document(), row.field, t);
                                     });
    }
    column(person)->addWidget(new QLabel("User Icon", person));
    userIcon_ = preview(person, "PicUserIcon");
    connect(button(person, "Change User Icon", "CmdUserIcon"), &QPushButton::clicked, &editor_,
            &Editor::chooseUserIcon);
    note(person, "Minimum Size 128 * 128 (Pixels)");

    // Panel 4: the slide show.
    QWidget* show = pages_[SlideShowObject];
    // When setHoldingTime refuses the text, the stored time is written back. QLineEdit::setText
    // also clears the modified flag, so the restored time is not stored again as typing.
    keepOnTime_ = editableField(
        show, SlideShowObject, "Holding Time", "TxtKeepOnTime", kHoldingTimeDigits,
        [this](const Target&, const QString& text) {
            // Not a holding time: the stored one shows again.
            if (!setHoldingTime(editor_.document(), text))
                keepOnTime_->setText(QString::number(editor_.records().settings.holdingTime));
        });
    keepOnTime_->setToolTip("The frame's holding time");
    bakColor_ = shownField(show, "Background Color", "TxtBakColor");
    bakSwatch_ = new QLabel(show);
    bakSwatch_->setObjectName("PicBakColor");
    bakSwatch_->setFixedHeight(20);
    bakSwatch_->setFrameShape(QFrame::Box);
    bakSwatch_->setAutoFillBackground(true);
    column(show)->addWidget(bakSwatch_);
    connect(button(show, "Choose Backgroup Color", "CmdBakColor"), &QPushButton::clicked, &editor_,
            &Editor::chooseBackgroundColour);
    bakPic_ = shownField(show, "Background Picture", "TxtBakPic");
    connect(button(show, "Choose Backgroup Picture", "CmdBakPic"), &QPushButton::clicked, &editor_,
            &Editor::chooseBackgroundPicture);
    bakMusic_ = shownField(show, "Background Music", "TxtBakMusic");
    connect(button(show, "Choose Backgroup Music", "CmdBakMusic"), &QPushButton::clicked, &editor_,
            &Editor::chooseMusic);
    // Slide-show settings belong to the whole document, so the target is ignored.
    const auto showChoice = [this](const QString& what, auto set) {
        return [this, what, set](const Target&, int value) {
            editShowSettings(editor_.document(), what,
                             [&](package::ShowSettings& s) { set(s, value); });
        };
    };
    musicVol_ = choiceList(
        show, SlideShowObject, "Music Volume", "CmbMusicVol", musicVolumeChoice(),
        showChoice(tr("Music Volume"), [](package::ShowSettings& s, int v) { s.volume = v; }));
    autoRepeat_ = choiceList(
        show, SlideShowObject, "Repeat Music", "CmbAutoRepeat", flagChoice(),
        showChoice(tr("Repeat Music"), [](package::ShowSettings& s, int v) { s.repeat = v; }));
    showSpeed_ = choiceList(show, SlideShowObject, "Transition Speed", "CmbShowSpeed",
                            transitionSpeedChoice(),
                            showChoice(tr("Transition Speed"), [](package::ShowSettings& s, int v) {
                                s.transitionSpeed = v;
                            }));
    showAsRun_ =
        choiceList(show, SlideShowObject, "Start With Slide Show", "CmbShowAsRun", flagChoice(),
                   showChoice(tr("Start With Slide Show"),
                              [](package::ShowSettings& s, int v) { s.runSlideShow = v; }));

    // Only the text panel gets no trailing stretch, so its words field (stretch 1) takes the spare
    // height. Every other panel packs its controls to the top.
    for (QWidget* content : pages_)
        column(content)->addStretch(content == text ? 0 : 1);

    // activated fires only for the user's choice, so refilling the list in fill selects nothing.
    connect(list_, &QComboBox::activated, this, [this](int index) { editor_.selectItem(index); });
    connect(&editor_, &Editor::selectionChanged, this, &PropertyPanel::fill);
    connect(&editor_, &Editor::frameChanged, this, &PropertyPanel::showFrame);
}

// The lambda captures a copy of the committer, not a reference into committers_, so it stays valid
// when later push_back calls reallocate the vector.
QLineEdit* PropertyPanel::editableField(QWidget* panel, int kind, const QString& label,
                                        const QString& name, int width, Store store) {
    auto* caption = new QLabel(label, panel);
    auto* field = new QLineEdit(panel);
    field->setObjectName(name);
    // width limits how many characters can be typed.
    field->setMaxLength(width);
    caption->setBuddy(field);
    column(panel)->addWidget(caption);
    column(panel)->addWidget(field);
    committers_.push_back({field, kind, std::move(store)});
    // Enter and leaving the field both store it.
    connect(field, &QLineEdit::editingFinished, this,
            [this, committer = committers_.back()] { commit(committer); });
    return field;
}

// The field is read-only and is not registered as a committer, so it is never pending or stored
// and is left out of tabOrder.
QLineEdit* PropertyPanel::shownField(QWidget* panel, const QString& label, const QString& name) {
    auto* field = new QLineEdit(panel);
    field->setObjectName(name);
    field->setReadOnly(true); // set by a chooser or a dialog
    column(panel)->addWidget(new QLabel(label, panel));
    column(panel)->addWidget(field);
    return field;
}

std::array<QLineEdit*, 4> PropertyPanel::placeFields(QWidget* panel, int kind,
                                                     const QString& prefix) {
    // Captions sit on even rows with their fields on the row below, two to a row. Left and Top use
    // rows 0 and 1, and Width and Height use rows 2 and 3. For example, i = 3 puts the caption at
    // row (3/2)*2 = 2, column 1, and the field at row 3.
    auto* grid = new QGridLayout;
    std::array<QLineEdit*, 4> fields{};
    const char* labels[] = {"Left", "Top", "Width", "Height"};
    for (int i = 0; i < 4; ++i) {
        fields[i] = new QLineEdit(panel);
        fields[i]->setObjectName(prefix + labels[i]);
        auto* caption = new QLabel(labels[i], panel);
        caption->setBuddy(fields[i]);
        grid->addWidget(caption, (i / 2) * 2, i % 2);
        grid->addWidget(fields[i], (i / 2) * 2 + 1, i % 2);
    }
    for (int i = 0; i < 4; ++i) {
        // Any of the four stores all four, as one step.
        committers_.push_back({fields[i], kind, [this, fields](const Target& t, const QString&) {
                                   editor_.EnterLoc(t.selection,
                                                    {fields[0]->text(), fields[1]->text(),
                                                     fields[2]->text(), fields[3]->text()});
                               }});
        connect(fields[i], &QLineEdit::editingFinished, this,
                [this, committer = committers_.back()] { commit(committer); });
    }
    column(panel)->addLayout(grid);
    return fields;
}

QComboBox* PropertyPanel::choiceList(QWidget* panel, int kind, const QString& label,
                                     const QString& name, const PanelChoice& choice,
                                     std::function<void(const Target&, int)> store) {
    auto* caption = new QLabel(label, panel);
    auto* list = new QComboBox(panel);
    list->setObjectName(name);
    list->addItems(choice.items);
    caption->setBuddy(list);
    column(panel)->addWidget(caption);
    column(panel)->addWidget(list);
    // Typed but unstored fields are stored first, so they land before the choice does. valueOf
    // maps the item index to the value stored.
    connect(list, &QComboBox::activated, this, [this, kind, store, &choice](int item) {
        commitPending();
        store(targets_[kind], choice.valueOf(item));
    });
    return list;
}

// The flag is cleared before store runs, so an editingFinished arriving during the store finds
// nothing to do. An unmodified field stores nothing, so leaving a field without typing does not
// edit the document.
void PropertyPanel::commit(const Committer& c) const {
    if (!c.field->isModified())
        return;
    c.field->setModified(false);
    c.store(targets_[c.kind], c.field->text());
}

// This follows the same pattern as commit, for the words field. holdsObject skips a text deleted
// since the panel was filled.
void PropertyPanel::storeWord() {
    if (!word_->document()->isModified())
        return;
    word_->document()->setModified(false);
    const Selection target = targets_[TextObject].selection;
    if (holdsObject(editor_.records(), target))
        setTextContent(editor_.document(), target.number, word_->toPlainText());
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == word_ && event->type() == QEvent::FocusOut)
        storeWord();
    // The event is passed on, so the field still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

// The fields are stored in creation order, with the words field last.
void PropertyPanel::commitPending() {
    for (const Committer& c : committers_)
        commit(c);
    storeWord();
}

bool PropertyPanel::isPending(int kind) const {
    // The words field counts only for the text panel, because it is not a committer.
    if (kind == TextObject && word_->document()->isModified())
        return true;
    return std::any_of(committers_.begin(), committers_.end(), [kind](const Committer& c) {
        return c.kind == kind && c.field->isModified();
    });
}

void PropertyPanel::chooseFont() {
    // Typed changes are stored first, so the dialog starts from the record that includes them. OK
    // replaces the whole record with the dialog's result as one edit, and Cancel changes nothing.
    commitPending();
    const Selection target = targets_[TextObject].selection;
    if (!holdsObject(editor_.records(), target))
        return;
    FrmTextColor dialog(editor_.records().texts[target.number], this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TextRecord chosen = dialog.textResult();
    editText(editor_.document(), target.number, tr("Change Font"),
             [&](TextRecord& r) { r = chosen; });
}

QList<QWidget*> PropertyPanel::tabOrder() const {
    // The object list comes first, then every committer field in creation order. Read-only fields,
    // choice lists, buttons and the words field are not included.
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
        // The list is rebuilt only when the captions differ, so an unchanged page keeps its list
        // as it is.
        if (shown != drawing.captions) {
            list_->clear();
            list_->addItems(drawing.captions);
        }
        list_->setCurrentIndex(editor_.selectedItem());
    }
    const int item = editor_.selectedItem();
    // With no item selected (-1), or an item past the captions, value() gives an empty string and
    // the label ends at the dash.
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

// Only kinds 0 to 4 have panels. Any other kind, or a kind with unstored typing, leaves the panel
// and its target unchanged, so pending edits still go to the object they were typed for. The
// target is updated only here, together with the values shown.
void PropertyPanel::fillPanel(int kind) {
    // Fields being typed in keep their text and their object.
    if (kind < 0 || kind >= int(targets_.size()) || isPending(kind))
        return;
    targets_[kind] = {editor_.state().currentPage, editor_.state().selected};
    const Document& doc = editor_.records();
    const int number = editor_.state().selected.number;
    const auto set = [](QLineEdit* field, const QString& text) {
        // Filling is not typing: nothing is stored or marked changed, and
        // the caret of a field being typed in stays where it is.
        if (field->text() != text) {
            field->setText(text);
            // An unfocused field shows the start of a long text.
            if (!field->hasFocus())
                field->setCursorPosition(0);
        }
        field->setModified(false);
    };
    const auto place = [&set](const std::array<QLineEdit*, 4>& fields, const FrameRect& r) {
        const int values[] = {r.left, r.top, r.width, r.height};
        for (int i = 0; i < 4; ++i)
            set(fields[i], QString::number(values[i]));
    };
    switch (kind) {
    case PageObject: {
        const int p = editor_.state().currentPage;
        // p indexes both the page record and the resource image passed to iconPreview.
        const PageRecord& record = doc.pages[p];
        set(tabName_, fieldText(record.name));
        set(tabPicture_, fieldText(record.picture.file));
        tabPicAlign_->setCurrentIndex(pagePlacementChoice().itemOf(record.picture.placement));
        tabIcon_->setPixmap(QPixmap::fromImage(
            iconPreview(fieldText(record.iconFile), context_.resources.image(p), context_)));
        break;
    }
    case ImageObject: {
        const ImageRecord& record = doc.images[number];
        set(imgName_, fieldText(record.name));
        set(imgFile_, fieldText(record.file));
        place(imgPlace_, frameOf(record));
        break;
    }
    case TextObject: {
        const TextRecord& record = doc.texts[number];
        set(textName_, fieldText(record.name));
        const QString words = textForEditing(record);
        // The text is replaced only when it differs, so an unchanged text keeps its caret and undo
        // history.
        if (word_->toPlainText() != words)
            word_->setPlainText(words);
        word_->document()->setModified(false);
        place(textPlace_, frameOf(record));
        set(fontName_, fieldText(record.fontName));
        align_[0]->setCurrentIndex(horizontalAlignmentChoice().itemOf(record.alignment));
        align_[1]->setCurrentIndex(verticalAlignmentChoice().itemOf(record.verticalAlignment));
        shadow_->setCurrentIndex(shadowChoice().itemOf(record.shadow));
        hint_->setCurrentIndex(renderingHintChoice().itemOf(record.renderingHint));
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
        {
            // The swatch shows the background colour, converted from its stored Windows encoding.
            QPalette swatch = bakSwatch_->palette();
            swatch.setColor(QPalette::Window,
                            platform::fromWindowsColour(quint32(doc.settings.backgroundColour)));
            bakSwatch_->setPalette(swatch);
        }
        set(bakPic_, fieldText(doc.settings.backgroundPicture));
        set(bakMusic_, fieldText(doc.settings.musicFile));
        musicVol_->setCurrentIndex(musicVolumeChoice().itemOf(doc.settings.volume));
        autoRepeat_->setCurrentIndex(flagChoice().itemOf(doc.settings.repeat));
        showSpeed_->setCurrentIndex(transitionSpeedChoice().itemOf(doc.settings.transitionSpeed));
        showAsRun_->setCurrentIndex(flagChoice().itemOf(doc.settings.runSlideShow));
        break;
    default:
        break;
    }
}

void PropertyPanel::showFrame() {
    const auto frame = editor_.selectionFrame();
    const int kind = editor_.state().selected.kind;
    // Only images and texts have position fields. Other kinds, or no frame, leave the fields
    // alone.
    if (!frame || (kind != ImageObject && kind != TextObject))
        return;
    const auto& fields = kind == ImageObject ? imgPlace_ : textPlace_;
    const int values[] = {frame->left, frame->top, frame->width, frame->height};
    // The values are written directly and marked unmodified, so a frame shown during a drag is not
    // stored back as typing.
    for (int i = 0; i < 4; ++i) {
        fields[i]->setText(QString::number(values[i]));
        fields[i]->setModified(false);
    }
}

void PropertyPanel::resizeEvent(QResizeEvent*) {
    const int inner = width() - 2 * kMargin;
    label_->setGeometry(kMargin, 6, inner, 20);
    list_->setGeometry(kMargin, kListTop, inner, 26);
    // When panelHeight gives no value, the stack keeps its previous geometry.
    if (const auto h = panelHeight(height()))
        panels_->setGeometry(0, kPanelTop, width(), *h);
    // The words field's top is measured in the text panel's coordinates, so its minimum height can
    // reach the panel's bottom; kWordMinimum is used when wordFieldHeight gives no value.
    const int wordTop = word_->mapTo(pages_[TextObject], QPoint()).y();
    word_->setMinimumHeight(wordFieldHeight(panels_->height(), wordTop).value_or(kWordMinimum));
}

} // namespace kivra::studio
