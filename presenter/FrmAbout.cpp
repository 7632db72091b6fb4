#include "FrmAbout.h"

#include "kivra/Version.h"
#include "platform/Resources.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kivra::presenter {

namespace {

constexpr const char* kLegalNotice = "Copyright 2026 the Kivra developers. All rights reserved.";

void setUnderlined(QLabel* label, bool underlined) {
    QFont font = label->font();
    font.setUnderline(underlined);
    label->setFont(font);
}

} // namespace

QString FrmAbout::aboutText() {
    return QString("Kivra View \n\nVersion: %1.%2.%3\n\n%4")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision)
        .arg(kLegalNotice);
}

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Kivra View");
    setFont(QFont("Verdana", 9));
    setMouseTracking(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(
        QPixmap::fromImage(QImage::fromData(platform::resourceBytes("LOGO"))
                               .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    auto* about = new QLabel(aboutText(), this);
    about->setObjectName("LabAbout");

    links_[0] = new QLabel(kHomePage, this);
    links_[1] = new QLabel(kSupportMail, this);
    for (QLabel* link : links_) {
        link->setObjectName("LabHome");
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet("color: #1a5fb4");
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }

    auto* ok = new QPushButton("&OK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(about);
    text->addWidget(links_[0]);
    text->addWidget(links_[1]);
    text->addStretch();
    text->addWidget(ok, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(text);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 2; ++i) {
        if (watched != links_[i])
            continue;
        if (event->type() == QEvent::Enter) {
            setUnderlined(links_[i], true);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            QDesktopServices::openUrl(
                i == 0 ? QUrl(kHomePage)
                       : QUrl(QString("mailto:%1?subject=Help").arg(kSupportMail)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::mouseMoveEvent(QMouseEvent* event) {
    // Over the window itself, neither link is pointed at.
    for (QLabel* link : links_)
        setUnderlined(link, false);
    QDialog::mouseMoveEvent(event);
}

} // namespace kivra::presenter
