// The package library built for Windows and run there (or under Wine): a
// package written, replaced and read back, an entry extracted, and the
// refusals a Windows file system calls for. Prints what failed; exit 0 when
// nothing did. Plain C++: no Qt exists for this build.
#include "package/AtomicFile.h"
#include "package/PackageReader.h"
#include "package/PackageWriter.h"

#include <cstdio>
#include <filesystem>
#include <vector>
#include <windows.h>

using namespace kivra::package;
namespace fs = std::filesystem;

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t seed) {
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::uint8_t(seed + i * 7);
    return out;
}

bool writePackage(const fs::path& path, const std::vector<std::uint8_t>& music) {
    PackageHeader header;
    header.settings.pageWidth = 800;
    header.settings.pageHeight = 600;
    header.personal.firstName.assign("Ada");
    auto writer = PackageWriter::create(path, header);
    Status status = writer.ok() ? Status::success() : Status::failure(writer.error());
    // Entries go in in the directory's order: the music (10) before page 1.
    if (status.ok())
        status = writer.value().addBytes(kMusicEntry, MusicEntry, music);
    if (status.ok())
        status = writer.value().addBytes(pageEntry(1), PictureEntry, bytes(5000, 1));
    if (status.ok())
        status = writer.value().commit();
    if (!status.ok())
        std::printf("  %s\n", status.error().c_str());
    return status.ok();
}

} // namespace

int main() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH, temp);
    // Unicode in the name, as a user's folder may have.
    const fs::path folder = fs::path(temp) / L"kivra-windows-\u00e9t\u00e9";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path package = folder / L"r\u00e9sum\u00e9.kvp";

    // Written, then replaced by a second package of other bytes.
    check(writePackage(package, bytes(300000, 3)), "first package written");
    const std::vector<std::uint8_t> music = bytes(700000, 9);
    check(writePackage(package, music), "package replaced");

    auto reader = PackageReader::open(package);
    check(reader.ok(), "package opened");
    if (reader.ok()) {
        check(reader.value().header().personal.firstName.text() == "Ada", "header read");
        check(reader.value().hasEntry(pageEntry(1)) && reader.value().hasEntry(kMusicEntry),
              "entries found");
        auto page = reader.value().readEntry(pageEntry(1));
        check(page.ok() && page.value() == bytes(5000, 1), "page read back");
        // Extracted while the reader still holds the package open.
        const fs::path extracted = folder / L"music.mp3";
        check(reader.value().extractEntry(kMusicEntry, extracted, {}).ok(), "music extracted");
        check(fs::file_size(extracted, ec) == music.size(), "extracted size");
        // Windows refuses to replace a file someone holds open: said, and
        // the package stays as it was.
        check(!writePackage(package, bytes(1000, 5)), "an open package is not replaced");
        auto again = reader.value().readEntry(pageEntry(1));
        check(again.ok() && again.value() == bytes(5000, 1), "the open package is intact");
    }

    // Nothing left beside the package, and the refusals.
    int others = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        others += entry.path().filename().native().find(L".part") != std::wstring::npos;
    check(others == 0, "no partial file left");
    check(!AtomicFile::create(folder).ok(), "a folder is refused as a target");
    check(!PackageReader::open(folder / L"missing.kvp").ok(), "a missing package is refused");
    check(!PackageReader::open(folder).ok(), "a folder is refused as a package");

    // An abandoned file leaves nothing.
    {
        auto abandoned = AtomicFile::create(folder / L"abandoned.bin");
        check(abandoned.ok() && abandoned.value().write(std::span<const char>("x", 1)).ok(),
              "abandoned file written");
    }
    check(!fs::exists(folder / L"abandoned.bin"), "abandoned file never named");

    fs::remove_all(folder, ec);
    std::printf(failures == 0 ? "package on Windows: all passed\n"
                              : "package on Windows: %d failed\n",
                failures);
    return failures == 0 ? 0 : 1;
}
