#pragma once

#include "package/Records.h"

#include <QString>
#include <optional>

namespace kivra::studio {

// The questions and messages of the studio's core, answered by whoever runs
// it: the window with dialogs and message boxes, the command line with its
// arguments and standard error. The core never opens a window itself.
class Prompter {
public:
    enum class Icon { None, Information, Exclamation, Critical };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;

    // A file to write, chosen under `title` with a filter such as
    // "*.kvp|*.kvp"; empty when the user cancels.
    virtual QString chooseSaveFile(const QString& title, const QString& filter) = 0;

    // An existing file to read, chosen the same way; empty when cancelled.
    virtual QString chooseOpenFile(const QString& title, const QString& filter) = 0;

    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& caption) = 0;

    // A Yes/No question before something is deleted or reset: an
    // information icon, and No is the button Return presses. True for Yes.
    virtual bool askToConfirm(const QString& text, const QString& caption) = 0;

    // A Yes/No/Cancel question; `preferred` is the button Return presses.
    virtual Answer askYesNoCancel(const QString& text, const QString& caption,
                                  Answer preferred) = 0;

    // A message; `detail` (the cause of a failure, say) goes on a line of
    // its own under the text.
    virtual void showMessage(const QString& text, const QString& caption, Icon icon,
                             const QString& detail = {}) = 0;

    // A colour chosen starting from `current`; both are Windows colour
    // values (0x00BBGGRR). Nothing when the user cancels.
    virtual std::optional<quint32> chooseColour(quint32 current) = 0;

    // The show settings (page size, slide show, music) as the user edits
    // them from `current` in the settings dialog; nothing when cancelled.
    virtual std::optional<package::ShowSettings>
    editSettings(const package::ShowSettings& current) = 0;
};

} // namespace kivra::studio
