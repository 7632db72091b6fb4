// kivra-inspect: prints the header of a package, a self-running résumé or a
// project file as JSON, through the same readers the programs use.
#include "JsonWriter.h"
#include "kivra/Version.h"
#include "package/FileText.h"
#include "package/PackageReader.h"
#include "studio/core/ProjectFile.h"

#include <QString>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using kivra::inspect::JsonFields;
using kivra::inspect::JsonWriter;
namespace package = kivra::package;
namespace studio = kivra::studio;

constexpr const char* kUsage =
    "Usage: kivra-inspect [--offset N | --project] FILE\n"
    "Prints the header of a Kivra package (.kvp), self-running résumé (.exe)\n"
    "or project file (.kvs) as JSON.\n"
    "\n"
    "  --offset N   read a package header that starts N bytes into FILE\n"
    "  --project    read FILE as a project file whatever its name\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Without an option, a name ending in .kvs is a project, a name ending in\n"
    ".exe that is long enough holds a package behind the player, and anything\n"
    "else is a package.\n";

// Only the characters of the name are lowercased, so `ending` must be passed in lower case; for
// example, "CV.EXE" matches ".exe".
bool endsWithNoCase(const std::string& name, std::string_view ending) {
    if (name.size() < ending.size())
        return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) !=
            ending[i])
            return false;
    return true;
}

// Prints the JSON; a failed write (a full disk, a closed pipe) is an error.
int print(const JsonWriter& json) {
    if (std::fputs(json.text().c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kivra-inspect: cannot write the output\n");
        return 1;
    }
    return 0;
}

int fail(const std::string& message) {
    // printableText keeps a file name containing control characters on one stderr line, as the
    // failure tests require.
    std::fprintf(stderr, "kivra-inspect: %s\n", kivra::package::printableText(message).c_str());
    return 1;
}

int inspectPackage(const std::filesystem::path& path, std::int64_t offset) {
    const auto reader = package::PackageReader::open(path, offset);
    if (!reader.ok())
        return fail(reader.error());

    JsonWriter json;
    JsonFields fields{json};
    json.beginObject();
    // The type comes only from the offset, so "--offset 0" reports a plain "package".
    json.string("type", offset > 0 ? "selfrun" : "package");
    json.number("offset", offset);
    json.number("fileSize", reader->fileSize());
    package::PackageHeader::visit(reader->header(), fields);
    // The loop checks every index from 0 to kEntryCount - 1 and lists only those that hasEntry
    // reports.
    json.beginArray("presentEntries");
    for (int i = 0; i < package::kEntryCount; ++i)
        if (reader->hasEntry(i))
            json.number(nullptr, i);
    json.endArray();
    json.endObject();
    return print(json);
}

int inspectProject(const std::string& path) {
    const auto project = studio::readProjectFile(QString::fromStdString(path));
    if (!project.ok())
        return fail(project.error());

    JsonWriter json;
    JsonFields fields{json};
    json.beginObject();
    json.string("type", "project");
    fields("settings", project->settings);
    fields("personal", project->personal);
    fields("pages", project->pages);
    // Texts and images are written one record at a time with null keys, so each record becomes an
    // unnamed object in its array.
    json.beginArray("texts");
    for (const studio::TextRecord& text : project->texts)
        fields(nullptr, text);
    json.endArray();
    json.beginArray("images");
    for (const studio::ImageRecord& image : project->images)
        fields(nullptr, image);
    json.endArray();
    json.endObject();
    return print(json);
}

} // namespace

int main(int argc, char* argv[]) {
    std::optional<std::int64_t> offset;
    bool forceProject = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // --help and --version end the program at once, even after other arguments.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("kivra-inspect %s\n", kivra::kVersionText);
            return 0;
        }
        if (arg == "--project") {
            forceProject = true;
        } else if (arg == "--offset" && i + 1 < argc) {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const long long value = std::strtoll(text, &end, 10);
            // Empty text, trailing characters, overflow and negative values all exit with code 1
            // and a one-line message.
            if (end == text || *end != '\0' || errno == ERANGE || value < 0)
                return fail("--offset takes a byte count");
            offset = value;
        } else if (!arg.starts_with("--") && file.empty()) {
            file = arg;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (file.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // An explicit offset takes precedence over both --project and the file extension.
    if (offset)
        return inspectPackage(file, *offset);
    if (forceProject || endsWithNoCase(file, ".kvs"))
        return inspectProject(file);
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // When file_size fails, for example on a missing file, ec is set and the file is read at
    // offset 0, so PackageReader reports the error.
    const bool selfRunning =
        endsWithNoCase(file, ".exe") && !ec &&
        static_cast<std::int64_t>(size) >= package::PlayerImageSize + package::kHeaderSize;
    return inspectPackage(file, selfRunning ? package::PlayerImageSize : 0);
}
