/*
 * Plays music through MCI command strings on one shared alias, so only one piece is open at a
 * time, and short sounds separately through PlaySoundW. send turns an MCI result into "Success" or
 * MCI's error text. open_, playing_, currentFile_ and volume_ follow the device's state. MCI
 * reports a piece's end to window_, and its handler calls pieceEnded, which replays the piece when
 * looping is set.
 */
#include "ModuleMPEG.h"

#include "WindowsApi.h"

namespace kivra::presenter {

namespace {

const wchar_t* const kAlias = L"kivramusic";

} // namespace

Text ModuleMPEG::send(const std::wstring& command) {
    // The notify flag in play sends MM_MCINOTIFY to this window.
    const MCIERROR error = mciSendStringW(command.c_str(), nullptr, 0, static_cast<HWND>(window_));
    if (error == 0)
        return "Success";
    wchar_t text[256] = {};
    // With no text for the code, the decimal code itself is returned.
    if (!mciGetErrorStringW(error, text, 256))
        return Text(std::to_wstring(error));
    return Text(std::wstring(text));
}

Text ModuleMPEG::MciOpen(const Text& file) {
    // Every piece shares the one alias, so whatever is open closes first.
    MciClose();
    const Text result = send(L"open \"" + file.wide() + L"\" type mpegvideo alias " + kAlias);
    open_ = result == Text("Success");
    if (open_) {
        currentFile_ = file;
        // The kept volume_ carries a level set before opening over to the new piece.
        send(L"setaudio " + std::wstring(kAlias) + L" volume to " + std::to_wstring(volume_));
    }
    return result;
}

Text ModuleMPEG::MciPlay(const Text&, const Text&) {
    if (!open_)
        return "Error";
    // "from 0" restarts the piece; "notify" asks for MM_MCINOTIFY when it ends.
    const Text result = send(L"play " + std::wstring(kAlias) + L" from 0 notify");
    playing_ = result == Text("Success");
    return result;
}

Text ModuleMPEG::MciClose() {
    playing_ = false;
    if (!open_)
        return "Success";
    open_ = false;
    currentFile_ = Text();
    return send(L"close " + std::wstring(kAlias));
}

Text ModuleMPEG::MciPause() {
    return open_ ? send(L"pause " + std::wstring(kAlias)) : Text("Error");
}

Text ModuleMPEG::MciStop() {
    playing_ = false;
    return open_ ? send(L"stop " + std::wstring(kAlias)) : Text("Error");
}

Text ModuleMPEG::MciContinue() {
    if (!open_)
        return "Error";
    playing_ = true;
    return send(L"resume " + std::wstring(kAlias));
}

Text ModuleMPEG::MciSetVolume(int volume) {
    // Out of range leaves volume_ unchanged and gives "282"; with nothing open the value is still
    // kept, giving "263"; success gives "0".
    if (volume < 0 || volume > 1000)
        return "282";
    volume_ = volume;
    if (!open_)
        return "263";
    return send(L"setaudio " + std::wstring(kAlias) + L" volume to " + std::to_wstring(volume)) ==
                   Text("Success")
               ? Text("0")
               : Text("263");
}

Text ModuleMPEG::PlayMedia(const Text& file, const Text& from, const Text& to, int, int, int, int) {
    // When the same file is already open, it restarts without reopening.
    if (!open_ || !(currentFile_ == file)) {
        if (MciOpen(file) != Text("Success"))
            return "Error";
    }
    return MciPlay(from, to);
}

void ModuleMPEG::pieceEnded() {
    // Only a piece that played to its end by itself starts again.
    if (open_ && playing_ && loop_)
        MciPlay({}, {});
}

void ModuleMPEG::PlaySoundFile(const Text& file, int mode) {
    if (mode != 0 && mode != 1)
        return;
    // SND_ASYNC returns at once; SND_NODEFAULT plays nothing, rather than the default sound, when
    // the file is missing.
    DWORD flags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
    if (mode == 0)
        flags |= SND_LOOP;
    PlaySoundW(file.c_str(), nullptr, flags);
}

void ModuleMPEG::StopSounds() {
    // A null sound stops the one sounding.
    PlaySoundW(nullptr, nullptr, 0);
}

} // namespace kivra::presenter
