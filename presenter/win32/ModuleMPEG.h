#pragma once

#include "Win32Graphics.h"

namespace kivra::presenter {

// The Windows player's media: music through MCI's MPEG device, short sounds
// through PlaySound. The calls and their answers are the Linux viewer's:
// "Success", or MCI's own error text; a piece that will not play leaves the
// show silent.
class ModuleMPEG {
public:
    ModuleMPEG() = default;
    ~ModuleMPEG() { MciClose(); }
    ModuleMPEG(const ModuleMPEG&) = delete;
    ModuleMPEG& operator=(const ModuleMPEG&) = delete;

    Text MciOpen(const Text& file);
    // The whole piece from the start (the player has no other stretch).
    Text MciPlay(const Text& from, const Text& to);
    Text MciClose();
    Text MciPause();
    Text MciStop();
    Text MciContinue();
    // 0 (silent) to 1000 (full), kept for the next piece.
    Text MciSetVolume(int volume);
    // Opens `file` unless it is open already, and plays it; with the loop
    // flag set it starts again whenever it has ended by itself.
    Text PlayMedia(const Text& file, const Text& from, const Text& to, int x, int y, int w, int h);
    void setLoop(bool loop) { loop_ = loop; }
    // The window MCI tells when a piece has ended (an HWND).
    void CheckMciDrivers(MediaWindow window) { window_ = window; }
    // What that window passes on of MM_MCINOTIFY: a piece played to its end.
    void pieceEnded();

    // Mode 0 looping, 1 once; other modes do nothing. A new sound ends the
    // one sounding; a missing file is skipped.
    void PlaySoundFile(const Text& file, int mode);
    void StopSounds();

private:
    Text send(const std::wstring& command);

    Text currentFile_;
    bool open_ = false;
    bool playing_ = false;
    bool loop_ = false;
    int volume_ = 1000;
    MediaWindow window_ = nullptr;
};

} // namespace kivra::presenter
