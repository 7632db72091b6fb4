#include "TerminationSignals.h"

#include "package/AtomicFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace kivra::platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2};

int signalPipe[2] = {-1, -1};
std::atomic<int> received{0};

// What a second signal removes: fixed storage, written only while no
// signal can read it (ready is false), so the handler needs no locks.
constexpr std::size_t kPathBytes = 4096;
constexpr int kLastResortFiles = 4;
std::atomic<bool> lastResortReady{false};
char lastResortFolder[kPathBytes];
std::array<char[kPathBytes], kLastResortFiles> lastResortFiles;

void removeLastResortFolder() {
    if (!lastResortReady.load())
        return;
    for (const auto& file : lastResortFiles)
        if (file[0] != '\0')
            ::unlink(file);
    package::AtomicFile::removePartialFiles(); // a file caught between name and place
    ::rmdir(lastResortFolder);
}

// A signal handler may do almost nothing: the first signal only wakes the
// event loop; a later one, sent while the shutdown is slow or stuck, takes
// the working folder and ends the process here.
void onSignal(int signal) {
    const int savedErrno = errno;
    if (received.fetch_add(1) > 0) {
        removeLastResortFolder();
        ::_exit(128 + signal);
    }
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

bool copyInto(char* buffer, const QByteArray& text) {
    if (text.size() + 1 > qsizetype(kPathBytes))
        return false;
    std::memcpy(buffer, text.constData(), std::size_t(text.size()) + 1);
    return true;
}

} // namespace

void onTerminationSignals(std::function<void()> handler) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [notifier, handler = std::move(handler)] {
                         char byte = 0;
                         [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
                         notifier->setEnabled(false);
                         handler();
                     });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal); // one at a time
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals)
        sigaction(signal, &action, nullptr);
}

bool terminationRequested() {
    return received.load() > 0;
}

void setLastResortFolder(const QString& folder, const QStringList& files) {
    lastResortReady.store(false);
    if (folder.isEmpty())
        return;
    QByteArray base = QFile::encodeName(folder);
    if (!copyInto(lastResortFolder, base))
        return;
    if (!base.endsWith('/'))
        base += '/';
    for (int i = 0; i < kLastResortFiles; ++i)
        if (i >= files.size() ||
            !copyInto(lastResortFiles[std::size_t(i)], base + QFile::encodeName(files[i])))
            lastResortFiles[std::size_t(i)][0] = '\0';
    lastResortReady.store(true);
}

} // namespace kivra::platform
