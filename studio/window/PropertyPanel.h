#pragma once

#include "studio/editor/EditorState.h"
#include "studio/editor/Edits.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace kivra::studio {

class Editor;
struct PanelChoice;
struct DrawingContext;

// `PicTool`, the property column: the list of the current page and its
// objects (`CmbPropertity`) with its caption (`LabPropertity`), and below
// it the panel of the selected item's kind, filled from the document. A
// field is stored when the user presses Enter or leaves it, and before any
// command (commitPending), so that what was typed always counts.
class PropertyPanel : public QWidget {
    Q_OBJECT

public:
    PropertyPanel(Editor& editor, const DrawingContext& context, QWidget* parent = nullptr);

    // Stores the field the user has typed in and not yet left.
    void commitPending();

    QComboBox* propertyList() const { return list_; }
    // The editable fields in the order Tab visits them, all panels.
    QList<QWidget*> tabOrder() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a panel's fields were filled from, and so where they store: the
    // page and object shown when the user started typing, whatever is
    // selected by the time the field is left.
    struct Target {
        int page = 0;
        Selection selection;
    };
    using Store = std::function<void(const Target&, const QString&)>;

    void fill();
    void fillPanel(int kind);
    void showFrame(); // the frame being dragged, in the position fields
    QLineEdit* editableField(QWidget* panel, int kind, const QString& label, const QString& name,
                             int width, Store store);
    QLineEdit* shownField(QWidget* panel, const QString& label, const QString& name);
    std::array<QLineEdit*, 4> placeFields(QWidget* panel, int kind, const QString& prefix);
    // A list storing the value of the item chosen, for the object of `kind`
    // the panel was filled from.
    QComboBox* choiceList(QWidget* panel, int kind, const QString& label, const QString& name,
                          const PanelChoice& choice, std::function<void(const Target&, int)> store);
    void storeWord();
    void chooseFont();
    bool isPending(int kind) const;

    Editor& editor_;
    const DrawingContext& context_;
    QLabel* label_;
    QComboBox* list_;
    QStackedWidget* panels_;
    std::array<QWidget*, 5> pages_{}; // content of each panel

    // An editable field and how its text is stored; stores only once per change.
    struct Committer {
        QLineEdit* field;
        int kind;
        Store store;
    };
    void commit(const Committer& c) const;
    std::vector<Committer> committers_;
    std::array<Target, 5> targets_{};

    // Panel 0: an ordinary page.
    QLineEdit* tabName_ = nullptr;
    QLineEdit* tabPicture_ = nullptr;
    QComboBox* tabPicAlign_ = nullptr;
    QLabel* tabIcon_ = nullptr;
    // Panel 1: an image.
    QLineEdit* imgName_ = nullptr;
    QLineEdit* imgFile_ = nullptr;
    std::array<QLineEdit*, 4> imgPlace_{};
    // Panel 2: a text.
    QLineEdit* textName_ = nullptr;
    QPlainTextEdit* word_ = nullptr;
    std::array<QLineEdit*, 4> textPlace_{};
    QLineEdit* fontName_ = nullptr;
    std::array<QComboBox*, 2> align_{};
    QComboBox* shadow_ = nullptr;
    QComboBox* hint_ = nullptr;
    // Panel 3: the person.
    std::array<QLineEdit*, 7> personal_{};
    QLabel* userIcon_ = nullptr;
    // Panel 4: the slide show.
    QLineEdit* keepOnTime_ = nullptr;
    QLineEdit* bakColor_ = nullptr;
    QLabel* bakSwatch_ = nullptr;
    QLineEdit* bakPic_ = nullptr;
    QLineEdit* bakMusic_ = nullptr;
    QComboBox* musicVol_ = nullptr;
    QComboBox* autoRepeat_ = nullptr;
    QComboBox* showSpeed_ = nullptr;
    QComboBox* showAsRun_ = nullptr;
};

} // namespace kivra::studio
