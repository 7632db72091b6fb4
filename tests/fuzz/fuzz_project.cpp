// The project loader on any bytes: decoded, put into a document as opening
// does, saved to bytes again, and those must decode to the same records.
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"

#include <cstdlib>

using namespace kivra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = studio::parseProject(std::span(data, size));
    if (!content.ok())
        return 0;
    static studio::Document doc = [] {
        studio::Document d;
        studio::BuildDefaultDocument(d);
        return d;
    }();
    studio::applyProject(doc, content.value());
    const auto saved = studio::serializeProject(doc);
    const auto again = studio::parseProject(std::span(saved));
    if (!again.ok() || again->personal != content->personal)
        std::abort();
    return 0;
}
