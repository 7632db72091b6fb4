#pragma once

#include "platform/AboutDialog.h"

namespace kivra::presenter {

// "About Kivra View": the version, the legal notice and the two links.
class FrmAbout : public platform::AboutDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // The text of the about label.
    static QString aboutText();
};

} // namespace kivra::presenter
