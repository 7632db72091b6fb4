#include "PackageSession.h"

#include "SessionFiles.h"

#include <utility>

namespace kivra::presenter {

PackageSession::PackageSession(PackageSession&& other) noexcept {
    *this = std::move(other);
}

PackageSession& PackageSession::operator=(PackageSession&& other) noexcept {
    if (this != &other) {
        close();
        reader_ = std::move(other.reader_);
        titles_ = std::move(other.titles_);
        folder_ = std::exchange(other.folder_, Text());
        hasMusic_ = other.hasMusic_;
    }
    return *this;
}

std::optional<PackageSession> PackageSession::open(const Text& path, std::int64_t offset,
                                                   Text* error) {
    auto reader = package::PackageReader::open(filePath(path), offset);
    if (!reader.ok()) {
        if (error)
            *error = textFromUtf8(reader.error());
        return std::nullopt;
    }
    PackageSession session;
    session.reader_.emplace(std::move(reader.value()));

    const package::PackageHeader& h = session.header();
    // The owner's name fills a 32-character title, like every other title.
    session.titles_[0] =
        (textFromUtf8(h.personal.firstName.text()) + ' ' + textFromUtf8(h.personal.lastName.text()))
            .left(32);
    for (int page = 1; page <= 7; ++page)
        session.titles_[std::size_t(page)] =
            textFromUtf8(h.titles.titles[std::size_t(page - 1)].text());
    session.titles_[8] = "Slide Show";
    return session;
}

bool PackageSession::prepareFolder() {
    // Ended before the regular shutdown can run, the viewer still takes
    // its folder with it.
    folder_ = makeSessionFolder({"bakmusic.mp3", "select.wav", "hired.wav"});
    if (folder_.isEmpty())
        return false;
    // A long copy (music can be large) stops early when the viewer is asked to end.
    hasMusic_ = reader_->hasEntry(package::kMusicEntry) &&
                reader_
                    ->extractEntry(package::kMusicEntry, filePath(musicFile()),
                                   [] { return endRequested(); })
                    .ok();
    writeBuiltInSound("WAVE", selectSoundFile());
    writeBuiltInSound("HIRED", closingSoundFile());
    return true;
}

void PackageSession::close() {
    if (!folder_.isEmpty()) {
        removeSessionFolder(folder_);
    }
    folder_ = Text();
}

} // namespace kivra::presenter
