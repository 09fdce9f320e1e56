#pragma once
#include "base/CancelToken.h"
#include "base/Clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>

// When the minute ticker fires: 0.2 s after each whole minute of the clock.
namespace MinuteTick {
inline constexpr double settle = 0.2;
// Seconds until the next tick after `now`: above 0.2, at most 60.2 (a whole
// minute counts as already past).
double delay(const QDateTime &now);
double delay(double secondsSinceEpoch);
} // namespace MinuteTick

// Fires `ticked` on each minute of the injected clock, so texts that depend
// on the time of day change on the minute. Main thread only.
class MinuteTicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
public:
    explicit MinuteTicker(Clock *clock, QObject *parent = nullptr);
    ~MinuteTicker() override;

    void start();
    void stop();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    void ticked(const QDateTime &now);
    void runningChanged();

private:
    static QCoro::Task<> run(QPointer<MinuteTicker> self, Clock *clock, CancelToken cancel, int generation);

    Clock *m_clock;
    CancelToken m_cancel;
    bool m_running = false;
    int m_generation = 0;
};
