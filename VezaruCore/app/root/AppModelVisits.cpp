// Each open of the application starts a visit; after three days away the
// next home read asks what happened meanwhile.
#include "app/root/AppModel.h"
#include "app/home/HomeArea.h"
#include "base/ClientClock.h"
#include "base/Clock.h"

#include <QSettings>

#include <cmath>

namespace {

// The time is kept per client, so opening one client does not count as a visit to another.
QString lastOpenKey(const QString &client)
{
    return QStringLiteral("vezaru.lastOpen.") + client;
}

} // namespace

void AppModel::recordLastOpen()
{
    recordLastOpen(m_clock->now());
}

void AppModel::recordLastOpen(const QDateTime &now)
{
    // Without a session there is no client to file the time under, so neither the visit nor the
    // stored time changes.
    if (!m_session)
        return;
    const QString key = lastOpenKey(m_session->client);
    std::optional<QDateTime> last;
    const QVariant stored = m_defaults->value(key);
    bool ok = false;
    const double seconds = stored.toDouble(&ok);
    // A missing, non-numeric or non-finite value counts as no earlier open. NaN or infinity must
    // not reach the integer cast, where the result is undefined.
    if (stored.isValid() && ok && std::isfinite(seconds))
        last = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC);

    m_home->newVisit();
    setDoneThisVisit(0);
    setCancelledThisVisit(false);
    setVisitAway(std::nullopt);

    const ClientClock days = clock();
    // Compares calendar days on the client's clock, not elapsed hours: opens at 23:50 and 00:10
    // are twenty minutes apart, yet the second is the first of its day.
    assign(m_firstOpenToday, !last || days.dayString(*last) != days.dayString(now), &AppModel::firstOpenTodayChanged);

    // If the clock was set back, msecsTo is negative and no summary is asked for.
    if (last && last->msecsTo(now) >= qint64(awaySummaryAfter * 1000)) {
        if (HomeStore *home = crew())
            home->setNextQuery(QStringLiteral("since=") + last->toUTC().toString(Qt::ISODate));
    }
    // Written last, after the checks above have used the previous open. Stored as seconds with a
    // fraction: 1500 ms becomes 1.5.
    m_defaults->setValue(key, double(now.toMSecsSinceEpoch()) / 1000.0);
}

void AppModel::setDoneThisVisit(int done)
{
    assign(m_doneThisVisit, done, &AppModel::doneThisVisitChanged);
}

void AppModel::setCancelledThisVisit(bool cancelled)
{
    assign(m_cancelledThisVisit, cancelled, &AppModel::cancelledThisVisitChanged);
}

void AppModel::setVisitAway(const std::optional<HomeAway> &away)
{
    assign(m_visitAway, away, &AppModel::visitAwayChanged);
}

void AppModel::takeAwaySummary(const HomePayload &payload)
{
    // A home read without a summary keeps this visit's.
    if (payload.chief.away)
        setVisitAway(payload.chief.away);
}
