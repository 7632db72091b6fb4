/*
 * Answers every question the core asks without waiting for input, echoing each one to standard
 * error together with the answer it took, so a headless run behaves as if a user always chose the
 * same way.
 */
#include "ConsolePrompter.h"

#include "package/FileText.h"

#include <cstdio>

namespace kivra::studio {

namespace {

// Texts from files reach the terminal with their control characters written out.
std::string shown(const QString& text) {
    return package::printableText(text.toStdString());
}

} // namespace

// Whatever title or filter is asked for, the target from the command line is returned; an empty
// target makes the generation count as cancelled.
QString ConsolePrompter::chooseSaveFile(const QString&, const QString&) {
    return target_;
}

// Nothing is read on the command line: every file comes with the arguments.
QString ConsolePrompter::chooseOpenFile(const QString&, const QString&) {
    return {};
}

// Overwriting is always agreed to, so an existing output file is replaced.
bool ConsolePrompter::askYesNo(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s yes\n", shown(caption).c_str(), shown(text).c_str());
    return true;
}

bool ConsolePrompter::askToConfirm(const QString& text, const QString& caption) {
    std::fprintf(stderr, "%s: %s no\n", shown(caption).c_str(), shown(text).c_str());
    return false;
}

// The preferred answer is taken as given, and its name is looked up by the enum's integer value.
Prompter::Answer ConsolePrompter::askYesNoCancel(const QString& text, const QString& caption,
                                                 Answer preferred) {
    static const char* const names[] = {"yes", "no", "cancel"};
    std::fprintf(stderr, "%s: %s %s\n", shown(caption).c_str(), shown(text).c_str(),
                 names[static_cast<int>(preferred)]);
    return preferred;
}

void ConsolePrompter::showMessage(const QString& text, const QString& caption, Icon,
                                  const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", shown(caption).c_str(), shown(text).c_str());
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", shown(detail).c_str());
}

} // namespace kivra::studio
