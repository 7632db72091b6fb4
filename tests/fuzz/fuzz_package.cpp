// The package reader on any bytes: the header at offset 0 and at a small
// offset the input chooses (as a self-running résumé's 524288, scaled down),
// then every entry the directory names read and extracted.
#include "FuzzFile.h"
#include "package/PackageReader.h"

using namespace kivra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::writeInput(data, size);
    const std::int64_t offsets[] = {0, size > 0 ? data[0] * 8 : 0};
    for (const std::int64_t offset : offsets) {
        const auto reader = package::PackageReader::open(path, offset);
        if (!reader.ok())
            continue;
        for (int i = 0; i < package::kEntryCount; ++i) {
            const auto bytes = reader->readEntry(i);
            if (bytes.ok() && !reader->hasEntry(i))
                std::abort(); // read what the directory check calls absent
            reader->extractEntry(i, fuzz::scratchFolder() / "extracted");
        }
    }
    return 0;
}
