#include "PackageSession.h"

#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/TempFolder.h"
#include "platform/TerminationSignals.h"

#include <utility>

namespace kivra::presenter {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

PackageSession::PackageSession(PackageSession&& other) noexcept {
    *this = std::move(other);
}

PackageSession& PackageSession::operator=(PackageSession&& other) noexcept {
    if (this != &other) {
        close();
        reader_ = std::move(other.reader_);
        titles_ = std::move(other.titles_);
        folder_ = std::exchange(other.folder_, QString());
        hasMusic_ = other.hasMusic_;
    }
    return *this;
}

std::optional<PackageSession> PackageSession::open(const QString& path, qint64 offset,
                                                   QString* error) {
    auto reader = package::PackageReader::open(platform::nativePath(path), offset);
    if (!reader.ok()) {
        if (error)
            *error = text(reader.error());
        return std::nullopt;
    }
    PackageSession session;
    session.reader_.emplace(std::move(reader.value()));

    const package::PackageHeader& h = session.header();
    // The owner's name fills a 32-character title, like every other title.
    session.titles_[0] =
        (text(h.personal.firstName.text()) + ' ' + text(h.personal.lastName.text())).left(32);
    for (int page = 1; page <= 7; ++page)
        session.titles_[std::size_t(page)] = text(h.titles.titles[std::size_t(page - 1)].text());
    session.titles_[8] = "Slide Show";
    return session;
}

bool PackageSession::prepareFolder() {
    folder_ = platform::GetTempFolder(platform::TempFolderOwner::Presenter);
    if (folder_.isEmpty())
        return false;
    // Ended by a signal before the regular shutdown can run, the viewer
    // still takes its folder with it.
    platform::setLastResortFolder(folder_, {"bakmusic.mp3", "select.wav", "hired.wav"});
    // A long copy (music can be large) stops early when the viewer is asked to end.
    hasMusic_ = reader_->hasEntry(package::kMusicEntry) &&
                reader_
                    ->extractEntry(package::kMusicEntry, platform::nativePath(musicFile()),
                                   [] { return platform::terminationRequested(); })
                    .ok();
    platform::extractResource("WAVE", selectSoundFile());
    platform::extractResource("HIRED", closingSoundFile());
    return true;
}

void PackageSession::close() {
    if (!folder_.isEmpty()) {
        platform::DeleteFolder(folder_);
        platform::setLastResortFolder({}, {});
    }
    folder_.clear();
}

} // namespace kivra::presenter
