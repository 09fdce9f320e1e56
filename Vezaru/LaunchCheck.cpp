/*
 * Waits out a short delay in a coroutine, then opens the main window unless the given callback
 * reports one on screen; the coroutine holds the check only through a guarded pointer, tested
 * after each step that could outlive it.
 */
#include "LaunchCheck.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Spawn.h"

LaunchCheck::LaunchCheck(Clock *clock, std::function<bool()> windowOnScreen, std::function<void()> openWindow,
                         QObject *parent)
    : QObject(parent), m_clock(clock), m_windowOnScreen(std::move(windowOnScreen)), m_openWindow(std::move(openWindow))
{ }

LaunchCheck::~LaunchCheck()
{
    m_cancel.cancel();
}

void LaunchCheck::start()
{
    spawn(run(this, m_clock, m_cancel));
}

QCoro::Task<> LaunchCheck::run(QPointer<LaunchCheck> self, Clock *clock, CancelToken cancel)
{
    const bool waited = co_await clock->sleep(delaySeconds, cancel);
    if (!waited || !self)
        co_return;
    if (self->m_windowOnScreen && self->m_windowOnScreen()) {
        Q_EMIT self->checked(false);
        co_return;
    }
    qCInfo(logLaunch) << "no window on screen after launch; opening the main window";
    if (self->m_openWindow)
        self->m_openWindow();
    // Opening the window runs outside code that may destroy the check, so the pointer is tested
    // again.
    if (self)
        Q_EMIT self->checked(true);
}
