// The viewer's start-up on any bytes, as far as it goes without windows:
// the header read, the working folder with the music and sounds, the
// screen layout and the image table with every picture decoded and scaled.
#include "FuzzFile.h"
#include "presenter/core/ImageTable.h"
#include "presenter/core/PackageSession.h"
#include "presenter/core/ViewerLayout.h"

#include <QGuiApplication>

using namespace kivra;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TMPDIR", fuzz::scratchFolder().c_str());
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::writeInput(data, size, "package.kvp");
    auto session = presenter::PackageSession::open(QString::fromStdString(path.string()), 0);
    if (!session)
        return 0;
    session->prepareFolder();
    const package::ShowSettings& s = session->header().settings;
    const auto layout = presenter::computeLayout(1024, 768, s.pageWidth, s.pageHeight);
    presenter::ImageTable table;
    presenter::fillImageTable(table, session->reader(), layout);
    for (int page = 1; page <= 8; ++page) // what each page view decodes
        session->reader().readEntry(package::pageEntry(page));
    return 0; // the session's destructor removes its folder
}
