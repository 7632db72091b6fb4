// The viewer's start-up on any bytes, as far as it goes without windows:
// the header read, the working folder with the music and sounds, the
// screen layout, the image table with every picture decoded and scaled, and
// the page pictures as showing a page decodes them.
// The built-in half of the table is the same for every input and is filled
// once, at start.
#include "FuzzFile.h"
#include "presenter/core/ImageTable.h"
#include "presenter/core/PackageSession.h"
#include "presenter/core/SlideShow.h"
#include "presenter/core/ViewerLayout.h"

#include <QGuiApplication>

using namespace kivra;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TMPDIR", fuzz::scratchFolder().c_str());
    static QGuiApplication app(*argc, *argv);
    presenter::ImageTable builtIns;
    presenter::fillBuiltInImages(builtIns, presenter::computeLayout(1024, 768, 800, 600));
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
    presenter::fillPackageImages(table, session->reader(), layout);
    for (int page = 1; page <= 8; ++page) // what showing each page decodes
        presenter::loadPagePicture(session->reader(), page);
    return 0; // the session's destructor removes its folder
}
