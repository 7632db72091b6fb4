#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kivra::test {

// Runs `answer` on the next modal window (a dialog, a message box) once it
// is up, from a timer on the event loop the dialog runs; gives up after a
// few seconds, so that a window that never shows fails a test rather than
// hangs it.
inline void whenModal(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(5000);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, deadline] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog && !deadline->hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog)
            answer(dialog);
    });
    poll->start(10);
}

} // namespace kivra::test
