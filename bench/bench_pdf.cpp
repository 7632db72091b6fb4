// Exports the sample (or the project named, or with "--camera" a page of
// camera photos, see CameraProject.h) to PDF and, in the same run, generates
// its package, both from the files as the command line does (nothing decoded
// beforehand); prints the median of each, their ratio and the PDF's size.
#include "BenchSupport.h"
#include "CameraProject.h"
#include "studio/core/DefaultDocument.h"
#include "studio/core/Generate.h"
#include "studio/core/PdfExport.h"
#include "studio/core/ProjectFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kivra;
using namespace kivra::studio;

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Document doc;
    QString project;
    if (!kivra::bench::loadBenchProject(argc > 1 ? argv[1] : "", "bench-pdf", doc, &project))
        return 1;
    ResourceImages resources;
    resources.LoadResourceImages();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cv.pdf");

    std::vector<double> pdfMs, packageMs;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        if (!writePdf(doc, pdf).written)
            return 1;
        pdfMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        if (!writePackage(doc, dir.filePath("cv.kvp"), false, resources, {}, nullptr).written)
            return 1;
        packageMs.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double p = bench::median(pdfMs);
    const double g = bench::median(packageMs);
    std::printf("project:           %s (%d runs, medians)\n", qPrintable(project), runs);
    std::printf("PDF export:        %.1f ms, %lld KB, %zu pages\n", p, QFileInfo(pdf).size() / 1024,
                1 + pdfPages(doc).size());
    std::printf("package generated: %.1f ms\n", g);
    std::printf("ratio:             %.2f (target under 2)\n", p / g);
    return 0;
}
