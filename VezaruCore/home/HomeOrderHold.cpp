/*
 * Keeps a list of ids steady while its source changes. hide stamps the time, and the next update
 * uses that stamp and the visit number to choose between merging into the held order and replacing
 * it. While the page stays up, sync merges changes and can put one held-back id at its proper
 * place.
 */
#include "home/HomeOrderHold.h"

#include <QSet>

void HomeOrderHold::update(const QStringList &fresh, int v, const QDateTime &now)
{
    // The gap must be under the window: 599 seconds away merges, 600 takes the fresh order.
    const bool sameVisit = hiddenAt && v == visit && double(hiddenAt->msecsTo(now)) / 1000.0 < window;
    if (sameVisit)
        merge(fresh);
    else
        order = fresh;
    visit = v;
    // The stamp serves one return only; another update without a hide in between takes the fresh
    // order.
    hiddenAt.reset();
}

void HomeOrderHold::merge(const QStringList &fresh)
{
    const QSet<QString> inFresh(fresh.cbegin(), fresh.cend());
    QStringList kept;
    for (const QString &id : std::as_const(order))
        if (inFresh.contains(id))
            kept.append(id);
    const QSet<QString> inKept(kept.cbegin(), kept.cend());
    for (const QString &id : fresh)
        if (!inKept.contains(id))
            kept.append(id);
    order = kept;
}

void HomeOrderHold::absorb(const QStringList &fresh)
{
    if (order.isEmpty())
        order = fresh;
    else
        merge(fresh);
}

void HomeOrderHold::place(const QString &id, const QStringList &fresh)
{
    const qsizetype at = fresh.indexOf(id);
    if (at < 0)
        return;
    // Removed before the search so that the anchor's index is still right at the insert. With A, C
    // held and A, B, C fresh, B lands after A.
    order.removeAll(id);
    for (qsizetype i = at - 1; i >= 0; --i) {
        const qsizetype anchor = order.indexOf(fresh.at(i));
        if (anchor >= 0) {
            order.insert(anchor + 1, id);
            return;
        }
    }
    order.prepend(id);
}

bool HomeOrderHold::sync(const QStringList &fresh, const std::optional<QString> &holding, bool flag)
{
    if (!holding) {
        absorb(fresh);
        return false;
    }
    // The held-back id is left out of the merge, which also drops it from the held order. It
    // returns only through place below.
    QStringList without = fresh;
    without.removeAll(*holding);
    absorb(without);
    if (flag && fresh.contains(*holding)) {
        place(*holding, fresh);
        return true;
    }
    return false;
}
