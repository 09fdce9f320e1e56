#pragma once
#include "AppModelFixture.h"

#include <QList>
#include <QMetaObject>
#include <QString>

// Drives an AppModel through simulated time on the fixture's manual clock. The
// clock moves from one deadline to the next, and after each move the model's
// poll passes run to their end before it moves again, so every read happens at
// the instant its loop chose. What the stand-in served is kept with that
// instant, as seconds since the run began; so are the minute ticks.
class SimulatedRun
{
public:
    struct Served
    {
        QString path;
        int status = 0;
        double at = 0;
    };

    explicit SimulatedRun(AppModelFixture &fixture);
    ~SimulatedRun();

    // Seconds since the run began.
    double now() const;
    // Moves the clock `seconds` forward, deadline by deadline.
    void runFor(double seconds);
    // Lets the passes under way finish without moving the clock.
    void settle();

    QList<Served> served(const QString &path) const;
    QList<double> times(const QString &path) const;
    // The instants of the reads of `path` from `from` on (seconds since the run began).
    QList<double> times(const QString &path, double from, double to = 1e12) const;
    // Differences between neighbours.
    static QList<double> gaps(const QList<double> &times);
    const QList<double> &minuteTicks() const { return m_ticks; }
    void forget() { m_served.clear(); }

    static inline const QString approvals = QStringLiteral("/api/dash/approvals");
    static inline const QString goals = QStringLiteral("/api/dash/goals");
    static inline const QString events = QStringLiteral("/api/dash/events");
    static inline const QString crew = QStringLiteral("/api/dash/crew");
    static inline const QString thread = QStringLiteral("/api/dash/thread");
    static inline const QString whoami = QStringLiteral("/api/dash/whoami");

private:
    AppModelFixture &m_fixture;
    qint64 m_startMs = 0;
    QList<Served> m_served;
    QList<double> m_ticks;
    QMetaObject::Connection m_servedLink;
    QMetaObject::Connection m_tickLink;
};
