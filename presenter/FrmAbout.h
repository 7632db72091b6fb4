#pragma once

#include <QDialog>

class QLabel;

namespace kivra::presenter {

inline constexpr const char* kHomePage = "https://www.example.com";
inline constexpr const char* kSupportMail = "support@example.com";

// "About Kivra View": the version, the legal notice and two links, opened
// by the desktop's own handlers.
class FrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent = nullptr);

    // The text of the about label.
    static QString aboutText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* links_[2];
};

} // namespace kivra::presenter
