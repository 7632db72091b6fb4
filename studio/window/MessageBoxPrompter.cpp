/*
 * Answers the core's Prompter questions with modal Qt dialogs parented to owner_. Each call builds
 * its dialog on the stack, runs it with exec() and maps the result back to the core's types.
 * Dismissing a dialog gives the refusing answer: an empty optional, false, or Cancel. Colours
 * cross the boundary in the platform's Windows colour encoding and are converted to and from
 * QColor on each call.
 */
#include "MessageBoxPrompter.h"

#include "FrmSet.h"
#include "platform/FileDialog.h"
#include "platform/WindowsColour.h"

#include <QColorDialog>
#include <QMessageBox>

namespace kivra::studio {

namespace {

// An icon not listed here, including None, falls through to NoIcon.
QMessageBox::Icon boxIcon(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Exclamation:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The two file choosers differ only in the flag passed to platform::FileDialog: true here, false
// when opening.
QString MessageBoxPrompter::chooseSaveFile(const QString& title, const QString& filter) {
    return platform::FileDialog(owner_, true, title, filter);
}

QString MessageBoxPrompter::chooseOpenFile(const QString& title, const QString& filter) {
    return platform::FileDialog(owner_, false, title, filter);
}

// Yes is the default for Enter. Escape or closing the box counts as No, so the result is true only
// for Yes.
bool MessageBoxPrompter::askYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The current colour is converted to a QColor for the dialog, and the chosen one is converted
// back. Cancel yields no value.
std::optional<quint32> MessageBoxPrompter::chooseColour(quint32 current) {
    QColorDialog dialog(platform::fromWindowsColour(current), owner_);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return platform::toWindowsColour(dialog.selectedColor());
}

std::optional<package::ShowSettings>
MessageBoxPrompter::editSettings(const package::ShowSettings& current) {
    FrmSet dialog(current, owner_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

// Unlike askYesNo, the default button is No, so pressing Enter declines.
bool MessageBoxPrompter::askToConfirm(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Yes | QMessageBox::No,
                    owner_);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Prompter::Answer MessageBoxPrompter::askYesNoCancel(const QString& text, const QString& caption,
                                                    Answer preferred) {
    QMessageBox box(QMessageBox::NoIcon, caption, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    // The preferred answer only picks the default button. Escape, closing the box or any other
    // result is read as Cancel.
    box.setDefaultButton(preferred == Answer::Yes  ? QMessageBox::Yes
                         : preferred == Answer::No ? QMessageBox::No
                                                   : QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void MessageBoxPrompter::showMessage(const QString& text, const QString& caption, Icon icon,
                                     const QString& detail) {
    // The text is shown as plain text and the detail is HTML-escaped, so markup characters in
    // either appear literally.
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty())
        box.setInformativeText(detail.toHtmlEscaped());
    box.exec();
}

} // namespace kivra::studio
