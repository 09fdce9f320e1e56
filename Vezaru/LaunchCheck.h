#pragma once
#include "base/CancelToken.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>
#include <functional>

class Clock;

// Some platforms start the program without showing its window. Once started,
// the check waits `delaySeconds` on the given clock and opens the main window
// when none is on screen by then, saying so in the log. Destroying the check
// first cancels it.
class LaunchCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr double delaySeconds = 1.5;

    LaunchCheck(Clock *clock, std::function<bool()> windowOnScreen, std::function<void()> openWindow,
                QObject *parent = nullptr);
    ~LaunchCheck() override;

    void start();

Q_SIGNALS:
    // The check ran; `opened` when it had to open the window.
    void checked(bool opened);

private:
    static QCoro::Task<> run(QPointer<LaunchCheck> self, Clock *clock, CancelToken cancel);

    Clock *m_clock;
    std::function<bool()> m_windowOnScreen;
    std::function<void()> m_openWindow;
    CancelToken m_cancel;
};
