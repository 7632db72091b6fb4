#pragma once

// A résumé page as authors make it with camera photos: a 24-megapixel page
// picture, 32 image objects from 12-megapixel photos and 128 texts, all on
// page 1 ("Overview"). The photos are written once into `folder` and found
// there by later runs.

#include "BenchSupport.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"
#include "studio/core/TextFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

namespace kivra::bench {

inline constexpr int kCameraPage = 1;

// A photo-like picture: a gradient with scattered soft shapes, so that it
// compresses like a photo and not like a flat colour.
inline QImage photoLike(int w, int h, quint32 seed) {
    QRandomGenerator random(seed);
    // Larger than any canvas of ours: a plain image, not newCanvas.
    QImage picture(w, h, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, w, h);
    gradient.setColorAt(0, QColor::fromRgb(random.generate() | 0xFF000000));
    gradient.setColorAt(1, QColor::fromRgb(random.generate() | 0xFF000000));
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgba((random.generate() & 0x00FFFFFF) | 0x60000000));
        const int r = 20 + random.bounded(w / 12);
        painter.drawEllipse(QPoint(random.bounded(w), random.bounded(h)), r, r);
    }
    return picture;
}

inline QString cameraPhoto(const QString& folder, const QString& name, int w, int h, quint32 seed) {
    const QString path = QDir(folder).filePath(name);
    if (!QFileInfo::exists(path))
        photoLike(w, h, seed).save(path, "JPEG", 90);
    return path;
}

// Writes the project into `folder` (photos made when missing) and returns
// its path, or an empty string when it cannot be written.
inline QString writeCameraProject(const QString& folder, const QString& applicationFolder) {
    QDir().mkpath(folder);
    studio::Document doc;
    studio::BuildDefaultDocument(doc, applicationFolder);
    studio::PageRecord& page = doc.pages[kCameraPage];
    studio::setFieldText(page.picture.file, cameraPhoto(folder, "page-24mp.jpg", 6000, 4000, 24));
    page.picture.placement = studio::Fitness;
    for (int i = 1; i < studio::kImageSlots; ++i) {
        const int slot = studio::createObject(doc, studio::ImageObject, kCameraPage);
        studio::ImageRecord& image = doc.images[slot];
        studio::setFieldText(image.file, cameraPhoto(folder, QString("photo-%1.jpg").arg(i), 4000,
                                                     3000, quint32(i)));
        image.left = 20 + ((i - 1) % 8) * 96;
        image.top = 20 + ((i - 1) / 8) * 120;
        image.width = 88;
        image.height = 66;
    }
    for (int t = 1; t < studio::kTextSlots; ++t) {
        const int slot = studio::createObject(doc, studio::TextObject, kCameraPage);
        studio::TextRecord& text = doc.texts[slot];
        studio::setFieldText(text.text, QString("Line %1 of the résumé").arg(t));
        text.left = 20 + ((t - 1) % 4) * 190;
        text.top = 500 + ((t - 1) / 4) * 3;
        text.width = 180;
        text.height = 20;
        text.fontSize = 9;
    }
    const QString project = QDir(folder).filePath("camera.kvs");
    if (const auto saved = studio::SaveProject(doc, project); !saved.ok()) {
        std::fprintf(stderr, "camera project: %s\n", saved.error().c_str());
        return {};
    }
    return project;
}

// The project a studio benchmark works on, loaded into `doc` as the studio
// opens it: `argument` (empty: the sample résumé; "--camera": the camera
// page). False, said on standard error under `tool`, when it cannot be read.
inline bool loadBenchProject(const QString& argument, const char* tool, studio::Document& doc,
                             QString* path = nullptr) {
    const QString here = QCoreApplication::applicationDirPath();
    const QString studioFolder = here + "/../studio/";
    QString project = argument.isEmpty() ? here + "/../sample/sample.kvs" : argument;
    if (project == "--camera")
        project = writeCameraProject(QDir::tempPath() + "/kivra-camera-page", studioFolder);
    studio::BuildDefaultDocument(doc, studioFolder);
    if (const auto loaded = studio::LoadProject(doc, project); !loaded.ok()) {
        std::fprintf(stderr, "%s: %s\n", tool, loaded.error().c_str());
        return false;
    }
    if (path)
        *path = project;
    return true;
}

} // namespace kivra::bench
