#pragma once

#include "core/Prompter.h"

namespace kivra::studio {

// Answers the core's questions for a run from the command line: the target
// is the one given, overwriting is allowed, and messages go to standard
// error as "caption: text".
class ConsolePrompter : public Prompter {
public:
    explicit ConsolePrompter(QString target) : target_(std::move(target)) {}

    QString chooseSaveFile(const QString& title, const QString& filter) override;
    QString chooseOpenFile(const QString& title, const QString& filter) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    bool askToConfirm(const QString& text, const QString& caption) override;
    // The command line has no dialogs: both are cancelled.
    std::optional<quint32> chooseColour(quint32) override { return std::nullopt; }
    std::optional<package::ShowSettings> editSettings(const package::ShowSettings&) override {
        return std::nullopt;
    }
    Answer askYesNoCancel(const QString& text, const QString& caption, Answer preferred) override;
    void showMessage(const QString& text, const QString& caption, Icon icon,
                     const QString& detail) override;

private:
    QString target_;
};

} // namespace kivra::studio
