#pragma once

// A media engine for tests of the module and of what drives it.

#include "presenter/media/ModuleMPEG.h"

#include <QStringList>
#include <QTimer>
#include <vector>

namespace kivra::test {

// A player that does what it is told at once and writes it down: each call
// in its own record and, when `journal` is set, in order in that list too,
// so tests can see the media calls among their other events.
class FakeMediaEngine final : public presenter::MediaEngine {
public:
    struct Play {
        qint64 startMs;
        qint64 endMs;
    };

    QString open(const QString& file) override {
        opened << file;
        note("open " + file);
        if (!refuseWith.isEmpty())
            return refuseWith;
        isOpen = true;
        playState = State::Stopped;
        return {};
    }
    void close() override {
        ++closes;
        note("close");
        isOpen = false;
        playState = State::Stopped;
    }
    void play(qint64 startMs, qint64 endMs) override {
        plays.push_back({startMs, endMs});
        note(QString("play %1..%2").arg(startMs).arg(endMs));
        playState = playsNothing ? State::Stopped : State::Playing;
    }
    void pause() override {
        ++pauses;
        note("pause");
        playState = State::Paused;
    }
    void resume() override {
        ++resumes;
        note("resume");
        playState = State::Playing;
    }
    void stop() override {
        note("stop");
        playState = State::Stopped;
    }
    State state() const override { return playState; }
    qint64 duration() const override { return isOpen ? length : -1; }
    void setVolume(float volume) override { volumes << volume; }

    bool playSound(const QString& file, bool loop) override {
        sounds << file;
        note("sound " + file);
        soundLoops << loop;
        if (!soundAudible)
            return false;
        if (soundEndsAfterMs >= 0)
            QTimer::singleShot(soundEndsAfterMs, this, [this] { emit soundEnded(); });
        return true;
    }
    void stopSound() override {
        ++soundStops;
        note("stop sound");
        emit soundEnded();
    }
    bool isSoundPlaying() const override { return false; }

    // Set by the tests.
    QString refuseWith;
    qint64 length = 10000;
    bool soundAudible = true;
    int soundEndsAfterMs = -1; // never, like an output that cannot tell
    State playState = State::Stopped;
    bool playsNothing = false; // a file the backend opens but never plays
    QStringList* journal = nullptr;

    // Written down.
    bool isOpen = false;
    QStringList opened;
    int closes = 0;
    int pauses = 0;
    int resumes = 0;
    std::vector<Play> plays;
    QList<float> volumes;
    QStringList sounds;
    QList<bool> soundLoops;
    int soundStops = 0;

private:
    void note(const QString& call) {
        if (journal)
            journal->append("engine: " + call);
    }
};

} // namespace kivra::test
