#pragma once

#include "studio/core/ObjectRecords.h"
#include "studio/editor/FontChoice.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kivra::studio {

// "Choose Font": the font family, style, size and colour of one text, with a
// live sample. It works on its own copy of the text; after OK, textResult() is
// the text with the new values, for the caller to store (the dialog never
// touches a document). Cancel leaves textResult() equal to the text it was given.
class FrmTextColor : public QDialog {
    Q_OBJECT

public:
    explicit FrmTextColor(const TextRecord& text, QWidget* parent = nullptr);

    TextRecord textResult() const { return result_; }
    // The values as the controls show them now, confirmed or not.
    const FontChoice& choice() const { return choice_; }

    void accept() override;

private:
    void buildControls();
    void showChoice();
    void fontPicked(int index);
    void styleChanged();
    void sizeTyped(const QString& text);
    void sizeLeft();
    void colourPicked(int index);
    void preview();

    TextRecord result_;
    FontChoice choice_;
    int renderingHint_;

    QComboBox* font_ = nullptr;
    QComboBox* style_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeout_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* colour_ = nullptr;
    QLabel* view_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kivra::studio
