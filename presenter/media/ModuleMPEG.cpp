#include "ModuleMPEG.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <climits>

namespace kivra::presenter {

namespace {

const QString kSuccess = QStringLiteral("Success");
const QString kNothingOpen = QStringLiteral("No media file is open.");

// Error numbers of the volume command, in the numbering the callers know.
const QString kVolumeNothingOpen = QStringLiteral("263");
const QString kVolumeOutOfRange = QStringLiteral("282");

// How long opening a file may take before we give up on it: GStreamer reads
// a local file's header in milliseconds, so this only matters when the
// pipeline hangs.
constexpr int kOpenWaitMs = 5000;

// Enough of a WAVE file to reach its "data" chunk past any tag chunks.
constexpr qint64 kWaveHeadBytes = 64 * 1024;

bool isReadableFile(const QString& file) {
    const QFileInfo info(file);
    return !file.isEmpty() && info.isFile() && info.isReadable();
}

qint64 soundLengthMs(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return wavDurationMs(f.read(kWaveHeadBytes), f.size());
}

class QtMediaEngine final : public MediaEngine {
public:
    // Made by newQtEngine() only, which has chosen the backend before the
    // first media object loads it.
    QtMediaEngine() {
        endTimer_.setSingleShot(true);
        endTimer_.setTimerType(Qt::PreciseTimer);
        // The timer ends the stretch on time; the position reports (every
        // 100 ms or so) are a second chance should it fire early.
        connect(&endTimer_, &QTimer::timeout, this, &QtMediaEngine::checkEnd);
        // playingChanged may come late from an earlier sound; only a sound
        // that is really over counts.
        connect(&sound_, &QSoundEffect::playingChanged, this, [this] {
            if (!sound_.isPlaying())
                emit soundEnded();
        });
        connect(&sound_, &QSoundEffect::statusChanged, this, [this] {
            if (sound_.status() == QSoundEffect::Error)
                emit soundEnded();
        });
    }

    ~QtMediaEngine() override {
        if (openWait_)
            openWait_->quit();
        close();
    }

    QString open(const QString& file) override {
        close();
        // A new player for every file: GStreamer delivers the errors of a
        // refused file late, and a reused player would pin them on the next.
        player_ = std::make_unique<QMediaPlayer>();
        auto* output = new QAudioOutput(player_.get());
        output->setVolume(volume_);
        player_->setAudioOutput(output);
        connect(player_.get(), &QMediaPlayer::positionChanged, this, &QtMediaEngine::checkEnd);
        connect(player_.get(), &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState s) {
                    if (s != QMediaPlayer::PlayingState)
                        endTimer_.stop();
                });

        QMediaPlayer* player = player_.get();
        QEventLoop wait;
        QString error;
        const auto settled = [player] {
            const auto status = player->mediaStatus();
            return status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia;
        };
        connect(player, &QMediaPlayer::mediaStatusChanged, &wait, [&] {
            if (settled())
                wait.quit();
        });
        // Errors come with a status telling whether the file is lost; keep
        // the first text to explain it.
        connect(player, &QMediaPlayer::errorOccurred, &wait,
                [&](QMediaPlayer::Error, const QString& text) {
                    if (error.isEmpty())
                        error = text;
                });
        QTimer::singleShot(kOpenWaitMs, &wait, &QEventLoop::quit);
        const QPointer<QtMediaEngine> self(this);
        player->setSource(QUrl::fromLocalFile(file));
        if (!settled()) {
            openWait_ = &wait;
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        if (!self)
            return QStringLiteral("The player was closed while opening.");
        openWait_ = nullptr;
        if (player_.get() != player)
            return QStringLiteral("The file was closed while opening.");

        const auto status = player->mediaStatus();
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
            status == QMediaPlayer::BufferedMedia)
            return {};
        close();
        if (status == QMediaPlayer::LoadingMedia)
            return QStringLiteral("The media backend did not open the file in time.");
        return error.isEmpty() ? QStringLiteral("The media backend cannot play this file.") : error;
    }

    void close() override {
        endTimer_.stop();
        endMs_ = -1;
        if (player_) {
            player_->disconnect(this);
            player_->stop();
        }
        player_.reset();
    }

    void play(qint64 startMs, qint64 endMs) override {
        if (!player_)
            return;
        endMs_ = endMs;
        player_->setPosition(startMs);
        player_->play();
        armEndTimer();
    }

    void pause() override {
        endTimer_.stop();
        if (player_)
            player_->pause();
    }

    void resume() override {
        if (!player_)
            return;
        player_->play();
        armEndTimer();
    }

    void stop() override {
        endTimer_.stop();
        if (player_)
            player_->stop();
    }

    State state() const override {
        switch (player_ ? player_->playbackState() : QMediaPlayer::StoppedState) {
        case QMediaPlayer::PlayingState:
            return State::Playing;
        case QMediaPlayer::PausedState:
            return State::Paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return State::Stopped;
    }

    qint64 duration() const override {
        const qint64 d = player_ ? player_->duration() : 0;
        return d > 0 ? d : -1;
    }

    void setVolume(float volume) override {
        volume_ = volume;
        if (player_ && player_->audioOutput())
            player_->audioOutput()->setVolume(volume);
    }

    bool playSound(const QString& file, bool loop) override {
        sound_.stop();
        // Qt 6.4's QSoundEffect, given no output device, says it plays for
        // ever and never ends; skip it instead.
        if (QMediaDevices::defaultAudioOutput().isNull())
            return false;
        sound_.setSource(QUrl::fromLocalFile(file));
        if (sound_.status() == QSoundEffect::Error)
            return false;
        sound_.setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
        sound_.play();
        return true;
    }

    void stopSound() override { sound_.stop(); }
    bool isSoundPlaying() const override { return sound_.isPlaying(); }

private:
    bool isPlaying() const {
        return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
    }

    void armEndTimer() {
        if (endMs_ < 0 || !isPlaying())
            return;
        const qint64 left = endMs_ - player_->position();
        endTimer_.start(int(std::clamp<qint64>(left, 1, INT_MAX)));
    }

    void checkEnd() {
        if (endMs_ < 0 || !isPlaying())
            return;
        if (player_->position() >= endMs_)
            player_->stop();
        else if (!endTimer_.isActive())
            armEndTimer();
    }

    std::unique_ptr<QMediaPlayer> player_;
    // The local event loop of an open() waiting for the backend, if any.
    QEventLoop* openWait_ = nullptr;
    float volume_ = 1.0f;
    QSoundEffect sound_;
    QTimer endTimer_;
    qint64 endMs_ = -1;
};

std::unique_ptr<MediaEngine> newQtEngine() {
    selectMediaBackend();
    return std::make_unique<QtMediaEngine>();
}

} // namespace

void selectMediaBackend() {
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

ModuleMPEG::ModuleMPEG(QObject* parent) : ModuleMPEG(newQtEngine(), parent) {}

ModuleMPEG::ModuleMPEG(std::unique_ptr<MediaEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {
    restartTimer_.setInterval(kRestartIntervalMs);
    connect(&restartTimer_, &QTimer::timeout, this, &ModuleMPEG::restartIfStopped);
    watchedSoundLimit_.setSingleShot(true);
    watchedSoundLimit_.setTimerType(Qt::PreciseTimer);
    connect(&watchedSoundLimit_, &QTimer::timeout, this, [this] {
        // An output that never reports the end: silence it, so that
        // "finished" means "over".
        engine_->stopSound();
        finishWatchedSound();
    });
    connect(engine_.get(), &MediaEngine::soundEnded, this, &ModuleMPEG::finishWatchedSound);
}

ModuleMPEG::~ModuleMPEG() = default;

QString ModuleMPEG::MciOpen(const QString& file) {
    // Opening waits for the backend while timers go on; a second open from
    // one of them would tear the first one's file away under it.
    if (opening_)
        return QStringLiteral("Another file is being opened.");
    if (!currentFile_.isEmpty())
        MciClose();
    if (!isReadableFile(file))
        return QStringLiteral("Cannot open \"%1\": no such readable file.").arg(file);
    opening_ = true;
    const QPointer<ModuleMPEG> self(this);
    const QString error = engine_->open(QFileInfo(file).absoluteFilePath());
    if (!self)
        return QStringLiteral("The player was closed while opening.");
    opening_ = false;
    if (!error.isEmpty())
        return error;
    currentFile_ = file;
    return kSuccess;
}

QString ModuleMPEG::MciPlay(const QString& from, const QString& to) {
    range_ = mciPlayRange(from, to, MciLength());
    return playStoredRange();
}

QString ModuleMPEG::playStoredRange() {
    if (currentFile_.isEmpty())
        return kNothingOpen;
    const qint64 length = engine_->duration();
    const qint64 startMs = std::max<qint64>(range_.start, 1) - 1;
    qint64 endMs = range_.end;
    if (length >= 0 && startMs >= length)
        return QStringLiteral("The start %1 is past the end of the file.").arg(range_.start);
    if (endMs >= 0 && endMs < std::max<qint64>(range_.start, 1))
        return QStringLiteral("The end %1 is before the start %2.").arg(endMs).arg(range_.start);
    // Letting the file end by itself is exact; stopping at its length by
    // the clock could cut the last moment or miss it.
    if (length >= 0 && endMs >= length)
        endMs = -1;
    engine_->play(startMs, endMs);
    return kSuccess;
}

QString ModuleMPEG::MciClose() {
    if (currentFile_.isEmpty())
        return kNothingOpen;
    restartTimer_.stop();
    engine_->close();
    currentFile_.clear();
    return kSuccess;
}

QString ModuleMPEG::MciPause() {
    if (currentFile_.isEmpty())
        return kNothingOpen;
    engine_->pause();
    return kSuccess;
}

QString ModuleMPEG::MciStop() {
    if (currentFile_.isEmpty())
        return kNothingOpen;
    restartTimer_.stop();
    engine_->stop();
    return kSuccess;
}

QString ModuleMPEG::MciContinue() {
    if (currentFile_.isEmpty())
        return kNothingOpen;
    if (engine_->state() == MediaEngine::State::Paused)
        engine_->resume();
    if (loop_)
        restartTimer_.start();
    return kSuccess;
}

QString ModuleMPEG::MciMode() const {
    if (currentFile_.isEmpty())
        return QStringLiteral("ERROR");
    switch (engine_->state()) {
    case MediaEngine::State::Playing:
        return QStringLiteral("playing");
    case MediaEngine::State::Paused:
        return QStringLiteral("paused");
    case MediaEngine::State::Stopped:
        break;
    }
    return QStringLiteral("stopped");
}

qint64 ModuleMPEG::MciLength() const {
    if (currentFile_.isEmpty())
        return -1;
    return engine_->duration();
}

QString ModuleMPEG::MciPutWindow(int, int, int, int) {
    return currentFile_.isEmpty() ? kNothingOpen : kSuccess;
}

QString ModuleMPEG::MciSetVolume(int volume) {
    if (volume < 0 || volume > 1000)
        return kVolumeOutOfRange;
    volume_ = volume;
    if (currentFile_.isEmpty())
        return kVolumeNothingOpen;
    engine_->setVolume(float(volume) / 1000.0f);
    return QStringLiteral("0");
}

QString ModuleMPEG::PlayMedia(const QString& file, const QString& from, const QString& to, int x,
                              int y, int w, int h) {
    if (file != currentFile_) {
        if (MciOpen(file) != kSuccess)
            return QStringLiteral("Error");
        MciSetVolume(volume_);
    }
    MciPutWindow(x, y, w, h);
    const QString result = MciPlay(from, to);
    restartFailures_ = 0;
    if (loop_)
        restartTimer_.start();
    return result;
}

void ModuleMPEG::setLoop(bool loop) {
    loop_ = loop;
    if (!loop)
        restartTimer_.stop();
}

void ModuleMPEG::CheckMciDrivers(QObject* mediaWindow) {
    mediaWindow_ = mediaWindow;
}

void ModuleMPEG::restartIfStopped() {
    if (MciMode() != QLatin1String("stopped")) {
        restartFailures_ = 0;
        return;
    }
    // Playing music is never found stopped twice in a row: this file ends
    // as soon as it starts. Give up rather than restart it for ever.
    if (++restartFailures_ > kRestartAttempts) {
        restartTimer_.stop();
        return;
    }
    playStoredRange();
}

void ModuleMPEG::PlaySoundFile(const QString& file, int mode) {
    if (mode < 0 || mode > 2)
        return;
    StopSounds();
    const bool playing = isReadableFile(file) && engine_->playSound(file, mode == 0);
    if (mode != 2)
        return;
    if (!playing) {
        emit soundFinished();
        return;
    }
    const qint64 length = soundLengthMs(file);
    const qint64 limit = length >= 0 ? length + kSoundMarginMs : kUnknownSoundWaitMs;
    watchingSound_ = true;
    watchedSoundLimit_.start(int(std::min<qint64>(limit, INT_MAX)));
}

void ModuleMPEG::finishWatchedSound() {
    if (!std::exchange(watchingSound_, false))
        return;
    watchedSoundLimit_.stop();
    emit soundFinished();
}

void ModuleMPEG::StopSounds() {
    engine_->stopSound();
    finishWatchedSound();
}

} // namespace kivra::presenter
