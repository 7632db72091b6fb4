/*
 * Runs Qt's own file dialog for opening or saving and returns the chosen path, or an empty string
 * on cancel or refusal. The "shown|pattern" filter is turned into name filters by
 * dialogNameFilters before the dialog runs modally.
 */
#include "FileDialog.h"

#include "DialogFilter.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace kivra::platform {

QString FileDialog(QWidget* owner, bool saveMode, const QString& title, const QString& filter,
                   const QString& initialName, const QString& defaultExtension,
                   const QString& initialFolder) {
    // The length is counted in characters: a 261-character name warns and returns empty, just as a
    // cancel does.
    if (initialName.size() > kMaxDialogPath) {
        QMessageBox::warning(owner, QApplication::applicationName() + " - FileDialog Function",
                             "Filename Length Overflow");
        return {};
    }
    QFileDialog dialog(owner, title, initialFolder);
    // Qt's own dialog everywhere: the same keys and fields on every desktop,
    // and scripts can type into it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The caller asks about overwriting once it knows the final name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(saveMode ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only an existing file; saving accepts any name.
    dialog.setFileMode(saveMode ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(dialogNameFilters(filter));
    if (!defaultExtension.isEmpty())
        dialog.setDefaultSuffix(defaultExtension);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    // The lookup uses the name field's object name. If no such child exists, focus is left as it
    // is.
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit"))
        name->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace kivra::platform
