#include "ConsolePrompter.h"

#include <cstdio>

namespace kivra::studio {

QString ConsolePrompter::chooseSaveFile(const QString&, const QString&) {
    return target_;
}

// Nothing is read on the command line: every file comes with the arguments.
QString ConsolePrompter::chooseOpenFile(const QString&, const QString&) {
    return {};
}

bool ConsolePrompter::askYesNo(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s yes\n", qPrintable(caption), qPrintable(text));
    return true;
}

bool ConsolePrompter::askToConfirm(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s no\n", qPrintable(caption), qPrintable(text));
    return false;
}

Prompter::Answer ConsolePrompter::askYesNoCancel(const QString& text, const QString& caption,
                                                 Answer preferred) {
    static const char* const names[] = {"yes", "no", "cancel"};
    std::fprintf(stderr, "%s: %s %s\n", qPrintable(caption), qPrintable(text),
                 names[static_cast<int>(preferred)]);
    return preferred;
}

void ConsolePrompter::showMessage(const QString& text, const QString& caption, Icon) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
}

} // namespace kivra::studio
