/*
 * Dates a draft handed over from the watch and tells whether it is still recent enough to open.
 */
#include "decisions/EditHandoff.h"

#include "base/Config.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace Handoff {
QString editDraftType()
{
    return QString::fromLatin1(Config::bundleID) + QStringLiteral(".edit-draft");
}
} // namespace Handoff

namespace EditHandoff {

QDateTime sentAt(std::optional<double> seconds, const QDateTime &now)
{
    // NaN has to be caught here, because clamping would let it through to the rounding.
    if (!seconds || !std::isfinite(*seconds))
        return now;
    // Far beyond any real moment either way; keeps the conversion in range.
    const double clamped = std::clamp(*seconds, -1e14, 1e14);
    // Seconds become milliseconds, so 1.5 gives 1500; the clamp limits this to 1e17, which fits in
    // qint64.
    const QDateTime sent = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(clamped * 1000.0)), QTimeZone::utc());
    return sent > now ? now : sent;
}

bool isFresh(const QDateTime &sent, const QDateTime &now)
{
    // At exactly 600000 ms the draft is no longer fresh.
    return now.toMSecsSinceEpoch() - sent.toMSecsSinceEpoch() < qint64(window * 1000);
}

QString watchLine(bool reachable)
{
    // The 10 minutes repeat window in words, so change both together.
    return reachable
        ? QStringLiteral("Open Vezaru on your iPhone in the next 10 minutes. This draft opens there, ready to edit.")
        : QStringLiteral("Your iPhone is not in reach. This draft is waiting for you in Vezaru there, under Today.");
}

} // namespace EditHandoff
