/*
 * Builds the About window: the picture on the left, then a column on the right with the text, two
 * link labels and an OK button that accepts the dialog. The dialog filters both labels' events. It
 * underlines a label while the pointer is over it and, on a click, hands the home page or a
 * support mail to the desktop. Its own mouse-move handler clears the underline of any label not
 * under the pointer, a second path beside the labels' Leave events.
 */
#include "AboutDialog.h"

#include "ProjectLinks.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kivra::platform {

namespace {

// font() can only be read, so a copy is changed and set back; family and size stay as they were.
void setUnderlined(QLabel* label, bool underlined) {
    QFont font = label->font();
    font.setUnderline(underlined);
    label->setFont(font);
}

} // namespace

AboutDialog::AboutDialog(const QString& caption, const QString& text, const QPixmap& picture,
                         QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setFont(QFont("Verdana", 9));
    // Without tracking, move events reach mouseMoveEvent only while a button is held, and
    // underlines would linger.
    setMouseTracking(true);

    auto* logo = new QLabel(this);
    logo->setPixmap(picture);
    auto* about = new QLabel(text, this);
    about->setObjectName("LabAbout");

    // The order matters: eventFilter opens the home page for index 0 and the support mail for
    // index 1.
    links_[0] = new QLabel(kHomePage, this);
    links_[1] = new QLabel(kSupportMail, this);
    for (QLabel* link : links_) {
        link->setObjectName("LabHome");
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet("color: #1a5fb4");
        link->setMouseTracking(true);
        // The dialog sees each label's events first, so hover and click need no label subclass.
        link->installEventFilter(this);
    }

    auto* ok = new QPushButton("&OK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout;
    column->addWidget(about);
    column->addWidget(links_[0]);
    column->addWidget(links_[1]);
    column->addStretch();
    column->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignTop);
    layout->addLayout(column);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    // The loop finds which label sent the event; its index chooses the address opened on a click.
    for (int i = 0; i < 2; ++i) {
        if (watched != links_[i])
            continue;
        if (event->type() == QEvent::Enter) {
            setUnderlined(links_[i], true);
        } else if (event->type() == QEvent::Leave) {
            setUnderlined(links_[i], false);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            QDesktopServices::openUrl(
                i == 0 ? QUrl(kHomePage)
                       : QUrl(QString("mailto:%1?subject=Help").arg(kSupportMail)));
            // The release is consumed here; Enter, Leave and other events fall through to the base
            // filter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::mouseMoveEvent(QMouseEvent* event) {
    // Over the window itself, neither link is pointed at. A label passes its
    // own moves on to the window: those leave its underline alone.
    const QWidget* under = childAt(event->position().toPoint());
    for (QLabel* link : links_)
        if (link != under)
            setUnderlined(link, false);
    QDialog::mouseMoveEvent(event);
}

} // namespace kivra::platform
