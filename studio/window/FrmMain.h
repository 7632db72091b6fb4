#pragma once

#include <QMainWindow>
#include <QMap>

class QAction;
class QLabel;

namespace kivra::studio {

class Editor;
class PageFrame;
class PropertyPanel;
struct DrawingContext;

// The studio's window: menus, toolbar, the property column on the left,
// the page frame with its tabs on the right, the status bar. It shows what
// the Editor holds and hands every command to it; closing asks first.
class FrmMain : public QMainWindow {
    Q_OBJECT

public:
    FrmMain(Editor& editor, const DrawingContext& context, QWidget* parent = nullptr);

    // The menu or toolbar action of command `code`, for scripts and tests.
    QAction* commandAction(int code) const { return actions_.value(code); }
    PageFrame* pageFrame() const { return frame_; }
    PropertyPanel* propertyPanel() const { return panel_; }

    // A first size that shows a whole 800 × 600 page where the screen allows.
    QSize sizeHint() const override;

    // The text of "About Kivra Ruriz".
    static QString aboutText();
    // The viewer that presents packages: beside the studio, else on the PATH.
    static QString viewerProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenusAndToolbar();
    QAction* command(int code, const QString& text, const QKeySequence& key = {},
                     const QString& tip = {});
    void run(int code);
    void updateClock();
    void present(); // the last package written, in the viewer
    void storePendingInput();

    Editor& editor_;
    const DrawingContext& context_;
    PropertyPanel* panel_;
    PageFrame* frame_;
    QLabel* status_;
    QLabel* time_;
    QLabel* date_;
    QMap<int, QAction*> actions_;
    QAction* present_ = nullptr;
    bool busy_ = false; // a command is running (its dialogs are open)
};

} // namespace kivra::studio
