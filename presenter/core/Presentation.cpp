#include "Presentation.h"

#include <QCoreApplication>
#include <QThread>

namespace kivra::presenter {

void EventLoopClock::sleepMs(int ms) {
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void EventLoopClock::processEvents() {
    QCoreApplication::processEvents();
}

} // namespace kivra::presenter
