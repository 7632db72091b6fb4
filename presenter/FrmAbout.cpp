/*
 * Builds the about dialog: aboutText joins the product name, the three version numbers and the
 * legal notice, and the constructor passes that text, a title and the LOGO resource, scaled to fit
 * 96 by 96, to the base dialog.
 */
#include "FrmAbout.h"

#include "kivra/Version.h"
#include "platform/ProjectLinks.h"
#include "platform/Resources.h"

#include <QImage>
#include <QPixmap>

namespace kivra::presenter {

QString FrmAbout::aboutText() {
    // Each %n is filled in turn by the arg calls below.
    return QString("Kivra View \n\nVersion: %1.%2.%3\n\n%4")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionRevision)
        .arg(platform::kLegalNotice);
}

FrmAbout::FrmAbout(QWidget* parent)
    : platform::AboutDialog(
          "About Kivra View", aboutText(),
          QPixmap::fromImage(QImage::fromData(platform::resourceBytes("LOGO"))
                                 .scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
          parent) {}

} // namespace kivra::presenter
