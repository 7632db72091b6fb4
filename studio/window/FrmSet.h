#pragma once

#include "package/Records.h"
#include "studio/editor/SettingsForm.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kivra::studio {

// "Setting": the page size, the slide show and the background music of a
// résumé. It shows the settings it was given and, after OK, offers the
// changed ones through chosen() for the caller to store (the dialog never
// touches a document). Settings that cannot be used are named in a message
// and the dialog stays open; Cancel leaves chosen() empty.
class FrmSet : public QDialog {
    Q_OBJECT

public:
    explicit FrmSet(const package::ShowSettings& settings, QWidget* parent = nullptr);

    // The settings confirmed with OK; empty until then and after Cancel.
    std::optional<package::ShowSettings> chosen() const { return chosen_; }
    // What the controls show now, confirmed or not.
    SettingsForm form() const;

    void accept() override;

private:
    void buildControls();
    void showForm(const SettingsForm& form);
    void customToggled(bool custom);
    void browseMusic();
    void focusField(SettingsField field);

    package::ShowSettings current_;
    std::optional<package::ShowSettings> chosen_;

    QComboBox* frameSize_ = nullptr;
    QCheckBox* custom_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QCheckBox* slide_ = nullptr;
    QSlider* speed_ = nullptr;
    QLineEdit* music_ = nullptr;
    QPushButton* browse_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QSlider* volume_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kivra::studio
