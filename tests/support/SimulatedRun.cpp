/*
 * runFor() alternates two steps: it advances the fixture's manual clock to the next deadline, then
 * settle() runs the event loop until the model has no poll pass left. Handlers connected in the
 * constructor stamp served requests and minute ticks with now(). served() and times() later filter
 * that request log by path.
 */
#include "SimulatedRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <cmath>

SimulatedRun::SimulatedRun(AppModelFixture &fixture) : m_fixture(fixture), m_startMs(fixture.clock->elapsedMs())
{
    m_servedLink = QObject::connect(fixture.server.get(), &StandinServer::requestServed, fixture.server.get(),
                                    [this](const StandinServer::LogEntry &entry) {
                                        m_served.append({entry.path, entry.status, now()});
                                    });
    m_tickLink = QObject::connect(fixture.model.get(), &AppModel::minuteChanged, fixture.model.get(),
                                  [this] { m_ticks.append(now()); });
}

SimulatedRun::~SimulatedRun()
{
    // Both handlers capture this, while the server and model they hang on belong to the fixture
    // and may outlive the run.
    QObject::disconnect(m_servedLink);
    QObject::disconnect(m_tickLink);
}

double SimulatedRun::now() const
{
    return double(m_fixture.clock->elapsedMs() - m_startMs) / 1000.0;
}

void SimulatedRun::settle()
{
    // The stand-in answers in this thread, so a pass ends only while events run.
    QTimer tick;
    // WaitForMoreEvents blocks until something happens, so this timer wakes the loop to check the
    // limit, which is in real time.
    tick.start(10);
    QDeadlineTimer limit(10'000);
    int quiet = 0;
    while (quiet < 3) {
        if (limit.hasExpired())
            qFatal("the model's poll passes did not finish");
        const bool busy = m_fixture.model->pollPassesRunning() > 0;
        QCoreApplication::processEvents(busy ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
        // Three idle turns in a row are needed, since handling events may start another pass.
        quiet = busy ? 0 : quiet + 1;
    }
}

void SimulatedRun::runFor(double seconds)
{
    ManualClock &clock = *m_fixture.clock;
    const qint64 end = clock.elapsedMs() + std::llround(seconds * 1000);
    settle();
    for (;;) {
        const qint64 next = clock.nextDeadlineMs();
        if (next < 0 || next > end) {
            // Covers the rest of the span: runFor(60) with deadlines after 25 s and 50 s moves the
            // clock 25, 25, then 10 s.
            clock.advance(double(end - clock.elapsedMs()) / 1000.0);
            settle();
            // Settling may have set a new deadline that falls within the span, and then the loop
            // goes round again.
            if (clock.nextDeadlineMs() < 0 || clock.nextDeadlineMs() > end)
                return;
            continue;
        }
        // An overdue deadline gives 0, so the clock is not turned back.
        clock.advance(double(std::max<qint64>(0, next - clock.elapsedMs())) / 1000.0);
        settle();
    }
}

QList<SimulatedRun::Served> SimulatedRun::served(const QString &path) const
{
    QList<Served> out;
    for (const Served &entry : m_served) {
        if (entry.path == path)
            out.append(entry);
    }
    return out;
}

QList<double> SimulatedRun::times(const QString &path) const
{
    return times(path, -1e12);
}

QList<double> SimulatedRun::times(const QString &path, double from, double to) const
{
    QList<double> out;
    for (const Served &entry : m_served) {
        // The small margin keeps instants at either bound despite rounding in doubles.
        if (entry.path == path && entry.at >= from - 1e-9 && entry.at <= to + 1e-9)
            out.append(entry.at);
    }
    return out;
}

QList<double> SimulatedRun::gaps(const QList<double> &times)
{
    QList<double> out;
    for (qsizetype i = 1; i < times.size(); ++i)
        out.append(times[i] - times[i - 1]);
    return out;
}
