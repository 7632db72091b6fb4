#include "ConsolePrompter.h"

#include <cstdio>

namespace kivra::studio {

QString ConsolePrompter::chooseSaveFile(const QString&, const QString&) {
    return target_;
}

bool ConsolePrompter::askYesNo(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s yes\n", qPrintable(caption), qPrintable(text));
    return true;
}

void ConsolePrompter::showMessage(const QString& text, const QString& caption, Icon) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

} // namespace kivra::studio
