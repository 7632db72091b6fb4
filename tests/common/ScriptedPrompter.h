#pragma once

#include "studio/core/Prompter.h"

#include <QList>
#include <QStringList>

namespace kivra::test {

// Answers the studio's questions from a script, like a user would, and
// remembers what it was asked and told. Answers queued in the lists are
// used first, in order; when a list runs dry the fixed answer below is given.
class ScriptedPrompter : public studio::Prompter {
public:
    QString target;        // file chosen in save dialogs once `saveFiles` is empty
    QString source;        // file chosen in open dialogs once `openFiles` is empty
    bool overwrite = true; // Yes/No answer once `yesNo` is empty
    bool confirm = false;  // the answer to a confirmation once `yesNo` is empty
    QStringList saveFiles;
    QStringList openFiles;
    QList<bool> yesNo;
    QList<Answer> yesNoCancel; // when empty, the preferred button is pressed

    QList<std::optional<quint32>> colours;                // colour dialogs; empty: cancelled
    QList<std::optional<package::ShowSettings>> settings; // settings dialogs; empty: cancelled

    QStringList asked;    // "title|filter" of dialogs, "caption|text" of questions
    QStringList messages; // "caption|text"
    QStringList details;  // the detail line of each message, often empty

    QString chooseSaveFile(const QString& title, const QString& filter) override {
        asked << title + '|' + filter;
        return saveFiles.isEmpty() ? target : saveFiles.takeFirst();
    }
    QString chooseOpenFile(const QString& title, const QString& filter) override {
        asked << title + '|' + filter;
        return openFiles.isEmpty() ? source : openFiles.takeFirst();
    }
    bool askYesNo(const QString& text, const QString& caption) override {
        asked << caption + '|' + text;
        return yesNo.isEmpty() ? overwrite : yesNo.takeFirst();
    }
    bool askToConfirm(const QString& text, const QString& caption) override {
        asked << caption + '|' + text;
        return yesNo.isEmpty() ? confirm : yesNo.takeFirst();
    }
    Answer askYesNoCancel(const QString& text, const QString& caption, Answer preferred) override {
        asked << caption + '|' + text;
        return yesNoCancel.isEmpty() ? preferred : yesNoCancel.takeFirst();
    }
    void showMessage(const QString& text, const QString& caption, Icon,
                     const QString& detail) override {
        messages << caption + '|' + text;
        details << detail;
    }
    std::optional<quint32> chooseColour(quint32 current) override {
        asked << QString("colour|%1").arg(current, 8, 16, QChar('0'));
        return colours.isEmpty() ? std::nullopt : colours.takeFirst();
    }
    std::optional<package::ShowSettings> editSettings(const package::ShowSettings&) override {
        asked << "settings|";
        return settings.isEmpty() ? std::nullopt : settings.takeFirst();
    }
};

} // namespace kivra::test
