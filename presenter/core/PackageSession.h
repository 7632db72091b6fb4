#pragma once

#include "Graphics.h"
#include "package/PackageReader.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kivra::presenter {

// The warning every failed package read shows.
inline constexpr const char* kReadFailedText = "Reading file failed! ";
inline constexpr const char* kReadFailedCaption = "Open KVP Error";

// An opened package and the private folder that holds what the media
// player needs as files: the music, the selection sound and the closing
// sound. The folder lives as long as the session; close() removes it.
class PackageSession {
public:
    PackageSession(const PackageSession&) = delete;
    PackageSession& operator=(const PackageSession&) = delete;
    PackageSession(PackageSession&& other) noexcept;
    PackageSession& operator=(PackageSession&& other) noexcept;
    ~PackageSession() { close(); }

    // Reads the header of the package at `path` (`offset` bytes in: 0, or
    // the player's size in a self-running résumé). On failure returns
    // nothing and puts the reason in `error`; no folder is made.
    static std::optional<PackageSession> open(const Text& path, std::int64_t offset,
                                              Text* error = nullptr);

    // Makes the private folder and writes "select.wav" and "hired.wav" from
    // the built-in sounds and, when the package has music, "bakmusic.mp3".
    // A step that fails is skipped: the show then runs without that sound.
    bool prepareFolder();

    // Removes the folder with everything in it.
    void close();

    const package::PackageReader& reader() const { return *reader_; }
    const package::PackageHeader& header() const { return reader_->header(); }

    // Titles of the dock: 0 the owner's name, 1–7 the pages, 8 "Slide Show".
    const std::array<Text, 9>& titles() const { return titles_; }

    // The folder and its files; empty while there is no folder.
    Text folder() const { return folder_; }
    Text musicFile() const { return inFolder("bakmusic.mp3"); }
    Text selectSoundFile() const { return inFolder("select.wav"); }
    Text closingSoundFile() const { return inFolder("hired.wav"); }
    bool hasMusic() const { return hasMusic_; }

private:
    PackageSession() = default;
    Text inFolder(const char* name) const { return folder_.isEmpty() ? Text() : folder_ + name; }

    std::optional<package::PackageReader> reader_;
    std::array<Text, 9> titles_;
    Text folder_;
    bool hasMusic_ = false;
};

} // namespace kivra::presenter
