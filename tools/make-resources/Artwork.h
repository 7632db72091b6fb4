#pragma once

// The built-in pictures and sounds, drawn and synthesised from code. Each
// function paints one group at the size the programs use it; main.cpp writes
// them out and the build compiles them into the programs as ":/kivra/NAME".

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace kivra::art {

struct Picture {
    QString name; // resource name, also the file's base name
    QImage image;
};

struct Sound {
    QString name;
    QByteArray wav; // a complete RIFF/WAVE file
};

// OVERVIEW, AWARDS, EDUCATION, EXPERIENCE, SKILLS, OBJECTIVE, PERSONAL,
// FILMSTRIP: 128 × 128 tiles, each its own hue with a white glyph.
QList<Picture> pageIcons();
// BACKGROUNDCOLOR: the soft plate drawn under each page icon.
Picture iconPlate();

// BORDER: the ring around the 128 px photo.
Picture photoRing();
// LOGO: the stand-in photo when the author chose none.
Picture logo();
// HIRED: the rubber stamp put on the last page.
Picture hiredStamp();

// MINSIZE, CANCEL (36 × 36) and START, STOP, PAUSE, FWD, REW, EXIT (56 × 56).
QList<Picture> buttons();
// BUTTONCOLOR, BACKCOLOR220, BACKCOLORDARK: 256 × 64 bars, stretched sideways.
QList<Picture> stripBars();

// The default background photo, 1024 × 768, saved as bakpic.jpg.
QImage backdropPhoto();

// WAVE (a soft click) and HIRED (a closing flourish).
QList<Sound> sounds();

// The programs' desktop icons, "kivra-studio" and "kivra-view": the SVG and
// the same drawing at 16, 22, 24, 32, 48, 64, 128 and 256 pixels.
struct AppIcon {
    QString name;
    QByteArray svg;
    QList<QImage> sizes;
};
QList<AppIcon> appIcons();

// An icon file for Windows holding `sizes` (at most 256 pixels), each as PNG.
QByteArray icoFile(const QList<QImage>& sizes);

// One picture showing everything the way the programs put it on screen, to
// judge the artwork by eye.
QImage contactSheet(const QList<Picture>& pictures, const QImage& backdrop);

} // namespace kivra::art
