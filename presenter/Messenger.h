#pragma once

#include <QString>

namespace kivra::presenter {

// Where the viewer's warnings go: message boxes on a screen, standard error
// when there is no screen to show a box on (the offscreen platform).
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void warning(const QString& text, const QString& caption) = 0;
};

class BoxMessenger : public Messenger {
public:
    void warning(const QString& text, const QString& caption) override;
};

class ConsoleMessenger : public Messenger {
public:
    void warning(const QString& text, const QString& caption) override;
};

} // namespace kivra::presenter
