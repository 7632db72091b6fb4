/*
 * Declares the Prompter that turns the core's questions into modal dialogs. The owner widget is
 * only the dialogs' parent: the prompter never deletes it and it may be null. setOwner replaces it
 * for every later dialog.
 */
#pragma once

#include "studio/core/Prompter.h"

class QWidget;

namespace kivra::studio {

// The window's answers to the core's questions: message boxes and file
// dialogs over `owner`, each modal until answered.
class MessageBoxPrompter : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget* owner) { owner_ = owner; }

    QString chooseSaveFile(const QString& title, const QString& filter) override;
    QString chooseOpenFile(const QString& title, const QString& filter) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    bool askToConfirm(const QString& text, const QString& caption) override;
    std::optional<quint32> chooseColour(quint32 current) override;
    std::optional<package::ShowSettings>
    editSettings(const package::ShowSettings& current) override;
    Answer askYesNoCancel(const QString& text, const QString& caption, Answer preferred) override;
    void showMessage(const QString& text, const QString& caption, Icon icon,
                     const QString& detail) override;

private:
    // Not owned; when null, the dialogs have no parent.
    QWidget* owner_;
};

} // namespace kivra::studio
