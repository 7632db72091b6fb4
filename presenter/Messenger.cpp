#include "Messenger.h"

#include "package/FileText.h"

#include <QMessageBox>
#include <cstdio>

namespace kivra::presenter {

void BoxMessenger::warning(const QString& text, const QString& caption) {
    QMessageBox::warning(nullptr, caption, text);
}

void ConsoleMessenger::warning(const QString& text, const QString& caption) {
    // Texts from a package reach the terminal with their control characters written out.
    std::fprintf(stderr, "%s: %s\n", package::printableText(caption.toStdString()).c_str(),
                 package::printableText(text.toStdString()).c_str());
}

} // namespace kivra::presenter
