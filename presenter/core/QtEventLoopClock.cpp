#include "Presentation.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace kivra::presenter {

bool EventLoopClock::resumeLater(int ms, std::function<void()> resume) {
    // Precise: the fades' steps are a few tens of milliseconds, where a
    // coarse timer's slack would show.
    QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, QCoreApplication::instance(),
                       std::move(resume));
    return true;
}

} // namespace kivra::presenter
