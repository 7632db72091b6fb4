#pragma once

// The viewer's music and sound player. Its operations keep the shape of a
// string-command media interface, which the presentation code was written
// against: each reports "Success" or an error text (callers compare with
// "Success" only), positions are milliseconds counted from 1, and the
// volume runs from 0 to 1000.
//
// Nothing here may stop a presentation: without an audio device, with no
// GStreamer sink, or with a file the backend refuses, every wait is bounded,
// every failure becomes an error text, and the show goes on silently.

#include "MediaRules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

namespace kivra::presenter {

// Makes Qt Multimedia load its GStreamer backend in this process, whatever
// QT_MEDIA_BACKEND said. Qt reads that variable once, when the first media
// object is made, so this must run before that; the default engine below
// calls it itself. GStreamer is chosen because the other backend Debian's
// Qt 6.4 ships (FFmpeg) crashed on play() on our machines when no audio
// device exists, while GStreamer falls back to a clock-driven sink there and
// plays (silently) in real time.
void selectMediaBackend();

// What the module asks of a player. The default one drives QMediaPlayer and
// QSoundEffect; tests put a recording one in its place, so the module's own
// rules (when it opens, when it replays, how long it waits) are checked
// without audio.
class MediaEngine : public QObject {
    Q_OBJECT

public:
    enum class State { Stopped, Playing, Paused };

    using QObject::QObject;
    ~MediaEngine() override = default;

    // Music: one file at a time. `open` is given an existing, readable file
    // and returns once the backend has accepted it (an empty text) or
    // refused it (why), within a bounded time. Positions are milliseconds
    // from the start of the file.
    virtual QString open(const QString& file) = 0;
    virtual void close() = 0;
    // Plays from `startMs` and stops by itself at `endMs`, or at the end of
    // the file when `endMs` is negative.
    virtual void play(qint64 startMs, qint64 endMs) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    // -1 when unknown.
    virtual qint64 duration() const = 0;
    // 0.0 (silent) to 1.0 (full).
    virtual void setVolume(float volume) = 0;

    // Short sounds, beside the music; a new one replaces the one sounding.
    // False when the sound cannot be heard here (no output device, a file
    // the backend refuses); then nothing plays and soundEnded() may not come.
    virtual bool playSound(const QString& file, bool loop) = 0;
    virtual void stopSound() = 0;
    virtual bool isSoundPlaying() const = 0;

signals:
    // The sound started by playSound() finished, was stopped or failed.
    void soundEnded();
};

class ModuleMPEG : public QObject {
    Q_OBJECT

public:
    // How often a looping piece checks whether it has ended.
    static constexpr int kRestartIntervalMs = 100;
    // Looks in a row that find looping music stopped again right after a
    // restart: then it does not play at all, and the show goes on silently.
    static constexpr int kRestartAttempts = 3;
    // A watched sound is given at most its own length plus this, covering
    // the time to load it and start the output.
    static constexpr int kSoundMarginMs = 1500;
    // What a watched sound whose length cannot be read is given.
    static constexpr int kUnknownSoundWaitMs = 5000;

    // With the Qt Multimedia engine (GStreamer backend).
    explicit ModuleMPEG(QObject* parent = nullptr);
    // With the given engine, which the module then owns.
    explicit ModuleMPEG(std::unique_ptr<MediaEngine> engine, QObject* parent = nullptr);
    ~ModuleMPEG() override;

    // Opens `file` for music, closing the file open before. Fails for a
    // missing or unreadable file and for one the backend refuses.
    QString MciOpen(const QString& file);
    // Plays the stretch mciPlayRange(from, to, MciLength()) of the open
    // file. Position p is the millisecond p−1..p of the file, so 1 is the
    // start and the length is the end; an end past the file plays to its
    // end, as does an end below 0 (given when the length is unknown). An
    // end before the start, or a start past the file, fails. The stretch is
    // kept for the restart timer, even when it fails.
    QString MciPlay(const QString& from, const QString& to);
    QString MciClose();
    QString MciPause();
    // Also stops the restart timer: a piece the user stopped stays stopped.
    QString MciStop();
    // Resumes a paused piece; with the loop flag set, the restart timer runs
    // again.
    QString MciContinue();
    // "playing", "paused" or "stopped"; "ERROR" when nothing is open.
    QString MciMode() const;
    // In milliseconds; -1 when nothing is open or the length is unknown.
    qint64 MciLength() const;
    // Music has no picture to place: "Success" whenever a file is open.
    QString MciPutWindow(int x, int y, int w, int h);
    // 0 (silent) to 1000 (full). Kept for the next file PlayMedia opens even
    // when nothing is open now. "0" when applied, else a non-zero number:
    // "263" with nothing open, "282" (and not kept) outside 0–1000.
    QString MciSetVolume(int volume);

    // Opens `file` unless it is the file already open (then giving it the
    // kept volume), and plays the stretch from..to; with the loop flag set,
    // the stretch starts again whenever it has stopped by itself. "Error"
    // when the file cannot be opened, else what MciPlay said.
    QString PlayMedia(const QString& file, const QString& from, const QString& to, int x, int y,
                      int w, int h);
    // Turning it off also stops the restart timer.
    void setLoop(bool loop);
    // Remembers the window the pictures of a video would go to. Qt
    // Multimedia has no driver registry to check or repair.
    void CheckMciDrivers(QObject* mediaWindow);

    // Plays a short sound, returning at once: mode 0 looping, mode 1 once,
    // mode 2 once and watched: soundFinished() tells when it is over. Other
    // modes do nothing. A new sound ends the one sounding; a missing file or
    // a sound that cannot be heard here is skipped.
    void PlaySoundFile(const QString& file, int mode);
    // Stops any short sound.
    void StopSounds();

    QString currentFile() const { return currentFile_; }
    // The stretch the last MciPlay asked for.
    PlayRange playRange() const { return range_; }
    int volume() const { return volume_; }
    bool loop() const { return loop_; }
    bool isRestartTimerActive() const { return restartTimer_.isActive(); }
    bool isSoundPlaying() const { return engine_->isSoundPlaying(); }
    QObject* mediaWindow() const { return mediaWindow_; }

signals:
    // The mode 2 sound is over: it ended, was stopped or replaced, could
    // not be played (then before PlaySoundFile returns), or was silenced at
    // kSoundMarginMs past its length because its end never came.
    void soundFinished();

private:
    QString playStoredRange();
    void restartIfStopped();
    void finishWatchedSound();

    std::unique_ptr<MediaEngine> engine_;
    QString currentFile_;
    PlayRange range_;
    int volume_ = 1000;
    bool loop_ = false;
    int restartFailures_ = 0;
    bool opening_ = false;
    QTimer restartTimer_;
    QPointer<QObject> mediaWindow_;
    // A mode 2 sound is playing; its time is up when the timer fires.
    bool watchingSound_ = false;
    QTimer watchedSoundLimit_;
};

} // namespace kivra::presenter
