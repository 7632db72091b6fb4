// Writes a package around a large music file and extracts it again, printing
// throughput and the process's peak memory: both directions stream, so the
// peak stays far below the size of the music.
#include "package/PackageReader.h"
#include "package/PackageWriter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kivra::package;

namespace {

// Elapsed wall time since `since`, in seconds as a double, on the steady clock so that clock
// changes cannot skew the figure.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The process's peak resident size so far, as ru_maxrss reports it (kibibytes on Linux); it never
// decreases, so later readings include earlier peaks.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Ends the whole process on failure after printing the error, so the 0 it returns only ever means
// success.
int check(const Status& s) {
    if (!s.ok()) {
        std::fprintf(stderr, "bench-package-io: %s\n", s.error().c_str());
        std::exit(1);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Size of the music in MiB, 200 by default; a non-numeric argument reads as 0 and writes an
    // empty file.
    const std::int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    std::string pattern = (fs::temp_directory_path() / "kivra-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in `pattern` in place, so afterwards `pattern` holds the created
    // directory's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("bench-package-io");
        return 1;
    }
    const fs::path dir = pattern;
    const fs::path music = dir / "music.mp3";
    const fs::path package = dir / "bench.kvp";
    const fs::path extracted = dir / "bakmusic.mp3";

    {
        std::ofstream out(music, std::ios::binary);
        // A 1 MiB block of bytes i*31 written `megabytes` times, so the file is exactly that many
        // MiB (200 MiB by default).
        std::vector<char> block(1 << 20);
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 31);
        for (std::int64_t i = 0; i < megabytes; ++i)
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    // Taken after the music is written and its block freed, so the later reading shows what
    // packaging and extraction add.
    const long peakBefore = peakKiB();

    auto start = std::chrono::steady_clock::now();
    auto writer = PackageWriter::create(package, PackageHeader{});
    check(writer.ok() ? Status::success() : Status::failure(writer.error()));
    check(writer->addFile(kMusicEntry, MusicEntry, music));
    check(writer->commit());
    const double writeSeconds = seconds(start);

    start = std::chrono::steady_clock::now();
    auto reader = PackageReader::open(package);
    check(reader.ok() ? Status::success() : Status::failure(reader.error()));
    check(reader->extractEntry(kMusicEntry, extracted));
    const double extractSeconds = seconds(start);

    const double mb = static_cast<double>(megabytes);
    std::printf("music entry:      %lld MiB\n", static_cast<long long>(megabytes));
    // Throughput is MiB over seconds: 200 MiB written in 0.5 s prints 400 MiB/s.
    std::printf("write package:    %.3f s  (%.0f MiB/s)\n", writeSeconds, mb / writeSeconds);
    std::printf("extract entry:    %.3f s  (%.0f MiB/s)\n", extractSeconds, mb / extractSeconds);
    std::printf("peak memory:      %ld KiB before, %ld KiB after\n", peakBefore, peakKiB());
    fs::remove_all(dir);
    return 0;
}
