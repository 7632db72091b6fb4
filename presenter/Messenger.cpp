#include "Messenger.h"

#include <QMessageBox>
#include <cstdio>

namespace kivra::presenter {

void BoxMessenger::warning(const QString& text, const QString& caption) {
    QMessageBox::warning(nullptr, caption, text);
}

void ConsoleMessenger::warning(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

} // namespace kivra::presenter
