/*
 * Holds back taps on guarded verbs for a short time after rows move or a control leaves its place.
 * noteLayout compares each report of a list with the one before and calls holdTaps when rows
 * moved; blocks, allows and acceptsTaps then read the result. The quiet period is shared by all
 * lists, while a vacancy covers a single rectangle. Callers pass in the time, so every call must
 * use the same millisecond clock.
 */
#include "decisions/TapGuard.h"

#include <algorithm>
#include <cmath>

namespace {
struct VerbName
{
    TapGuard::Verb verb;
    const char *raw;
};
// Serves both directions and sets the order of allVerbs. A verb left out here gets an empty raw
// value and cannot be read back.
constexpr VerbName verbNames[] = {
    {TapGuard::Verb::Approve, "approve"},   {TapGuard::Verb::Cancel, "cancel"}, {TapGuard::Verb::Edit, "edit"},
    {TapGuard::Verb::Later, "later"},       {TapGuard::Verb::Retry, "retry"},   {TapGuard::Verb::Reason, "reason"},
    {TapGuard::Verb::MarkDone, "markDone"}, {TapGuard::Verb::Move, "move"},     {TapGuard::Verb::Undo, "undo"},
};
} // namespace

QString TapGuard::rawValue(Verb verb)
{
    for (const auto &name : verbNames)
        if (name.verb == verb)
            return QString::fromLatin1(name.raw);
    return {};
}

std::optional<TapGuard::Verb> TapGuard::verbFromRaw(const QString &raw)
{
    for (const auto &name : verbNames)
        if (raw == QLatin1String(name.raw))
            return name.verb;
    return std::nullopt;
}

const QList<TapGuard::Verb> &TapGuard::allVerbs()
{
    static const QList<Verb> verbs = [] {
        QList<Verb> all;
        for (const auto &name : verbNames)
            all.append(name.verb);
        return all;
    }();
    return verbs;
}

bool TapGuard::Vacancy::covers(const std::optional<QRectF> &control, qint64 now) const
{
    // The end time is exclusive, and a control without a known rectangle is never covered.
    if (now >= until || !control || control->isEmpty())
        return false;
    return control->normalized().intersects(rect.normalized());
}

void TapGuard::holdTaps(qint64 durationMs, qint64 now)
{
    // A negative duration counts as zero, so a hold lasts at least quietPad.
    const qint64 candidate = now + std::max<qint64>(durationMs, 0) + quietPad;
    // A hold never shortens a quiet period already running.
    if (!m_quietUntil || candidate >= *m_quietUntil)
        m_quietUntil = candidate;
}

void TapGuard::markVacancy(const QRectF &rect, qint64 durationMs, qint64 now)
{
    // Replaces the earlier vacancy even if that one would have lasted longer, unlike holdTaps.
    m_vacancy = Vacancy{rect, now + std::max<qint64>(durationMs, 0) + quietPad};
}

bool TapGuard::noteLayout(const QString &list, const std::optional<QUuid> &view, const QHash<QString, QRectF> &rows,
                          int context, qint64 now)
{
    auto found = m_lists.find(list);
    // A view missing on either side counts as a match. A state made by noteShown has no rows yet,
    // so its first report only sets the baseline.
    const bool continues
        = found != m_lists.end() && (!view || !found->view || *view == *found->view) && found->rows.has_value();
    if (!continues) {
        // A report that starts or takes over a list never holds taps.
        ListState fresh;
        const bool hadState = found != m_lists.end();
        fresh.view = view ? view : (hadState ? found->view : std::nullopt);
        fresh.rows = rows;
        fresh.context = context;
        // The hidden mark survives only for the same view or a report that names none; a different
        // view starts as shown.
        fresh.hidden = hadState && found->view && (!view || *view == *found->view) ? found->hidden : false;
        m_lists.insert(list, fresh);
        return false;
    }

    ListState &state = *found;
    if (!state.view)
        state.view = view;
    const QHash<QString, QRectF> oldRows = *state.rows;
    // Stored before the early returns, so the next report is compared with the latest positions
    // even after a redraw or while hidden.
    state.rows = rows;
    if (context != state.context) {
        state.context = context;
        // A new context explains moving rows, so moves reported before this time passes do not
        // hold taps.
        state.redrawUntil = now + redrawHold;
        return false;
    }
    if (state.redrawUntil && now < *state.redrawUntil)
        return false;
    if (!state.hidden && rowsMoved(oldRows, rows)) {
        holdTaps(0, now);
        return true;
    }
    return false;
}

void TapGuard::noteContext(const QString &list, const QUuid &view, int context, qint64 now)
{
    auto found = m_lists.find(list);
    if (found == m_lists.end() || (found->view && *found->view != view) || found->context == context)
        return;
    // Storing the context now means the next layout report sees no change of context, but
    // redrawUntil still covers its moves.
    found->context = context;
    found->redrawUntil = now + redrawHold;
}

void TapGuard::noteShown(const QString &list, const QUuid &view)
{
    auto found = m_lists.find(list);
    // The same view coming back keeps its rows, so its next report is compared with those from
    // before. Another view starts without any.
    if (found != m_lists.end() && found->view && *found->view == view) {
        found->hidden = false;
        return;
    }
    ListState fresh;
    fresh.view = view;
    m_lists.insert(list, fresh);
}

void TapGuard::noteHidden(const QString &list, const QUuid &view)
{
    auto found = m_lists.find(list);
    // A late call from a view that has already been replaced changes nothing.
    if (found != m_lists.end() && found->view && *found->view == view)
        found->hidden = true;
}

bool TapGuard::blocks(Verb verb, const std::optional<QRectF> &rect, qint64 now) const
{
    if (!isGuarded(verb))
        return false;
    if (m_quietUntil && now < *m_quietUntil)
        return true;
    if (!m_vacancy)
        return false;
    return m_vacancy->covers(rect, now);
}

bool TapGuard::allows(Verb verb, qint64 now) const
{
    // No rectangle is known here, so only the quiet period counts, not a vacancy.
    return !isGuarded(verb) || acceptsTaps(now);
}

bool TapGuard::acceptsTaps(qint64 now) const
{
    return !m_quietUntil || now >= *m_quietUntil;
}

bool TapGuard::rowsMoved(const QHash<QString, QRectF> &oldRows, const QHash<QString, QRectF> &newRows)
{
    if (oldRows.size() != newRows.size())
        return true;
    // The sizes are equal, so finding every old key in the new map proves that both hold the same
    // rows.
    for (auto it = oldRows.cbegin(); it != oldRows.cend(); ++it) {
        const auto other = newRows.constFind(it.key());
        if (other == newRows.cend())
            return true;
        const QRectF a = it.value().normalized();
        const QRectF b = other.value().normalized();
        // Each edge and size is checked on its own, and a difference of exactly moveTolerance is
        // not a move.
        if (std::abs(a.left() - b.left()) > moveTolerance || std::abs(a.top() - b.top()) > moveTolerance
            || std::abs(a.width() - b.width()) > moveTolerance || std::abs(a.height() - b.height()) > moveTolerance)
            return true;
    }
    return false;
}

std::pair<qint64, qint64> TapGuard::shrinkTiming(bool reduceMotion)
{
    // The delay comes first, then the hold; reduced motion sets only the hold to zero.
    return {shrinkDelay, reduceMotion ? 0 : motionHold};
}
