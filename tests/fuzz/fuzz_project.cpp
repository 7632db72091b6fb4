// The project loader on any bytes: decoded, put into a document as opening
// does, saved to bytes again, and those must decode to the same records,
// less what saving drops on purpose.
#include "studio/core/DefaultDocument.h"
#include "studio/core/ProjectFile.h"

#include <cstdlib>

using namespace kivra;

namespace {

// What a save of the opened project holds: the objects in use (page 1 and
// up) in their order, counted again, and the slide-show page under the name
// the editor gives it.
studio::ProjectContent expectedAfterSave(studio::ProjectContent content) {
    content.pages.back().name.assign("Slide Show");
    std::erase_if(content.texts, [](const auto& t) { return !studio::inUse(t); });
    std::erase_if(content.images, [](const auto& i) { return !studio::inUse(i); });
    content.settings.textCount = static_cast<std::int32_t>(content.texts.size());
    content.settings.imageCount = static_cast<std::int32_t>(content.images.size());
    return content;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto content = studio::parseProject(std::span(data, size));
    if (!content.ok())
        return 0;
    static studio::Document doc = [] {
        studio::Document d;
        studio::BuildDefaultDocument(d, {});
        return d;
    }();
    studio::applyProject(doc, content.value());
    const auto saved = studio::serializeProject(doc);
    const auto again = studio::parseProject(std::span(saved));
    const auto expected = expectedAfterSave(content.value());
    if (!again.ok() || again->settings != expected.settings ||
        again->personal != expected.personal || again->pages != expected.pages ||
        again->texts != expected.texts || again->images != expected.images)
        std::abort();
    return 0;
}
