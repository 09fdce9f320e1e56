/*
 * Arranges the home items that need the person, using the home, goals and approvals stores of the
 * current session. items() works the list out anew on each call: set-aside steps are restored,
 * items not live are dropped, and the put-off ones are arranged for the client's current day.
 * Between calls only the session, the undo pointer, the put-off items and the set-aside steps are
 * kept.
 */
#include "app/common/LaterOrder.h"

#include "decisions/UndoCoordinator.h"
#include "home/HomeCopy.h"

#include <QSet>
#include <QSettings>

void LaterOrder::beginSession(SessionBundle session, const UndoCoordinator *undo)
{
    m_setAside.clear();
    m_session = std::move(session);
    m_undo = undo;
    setLater(m_session->defaults ? LocalLater::load(*m_session->defaults, m_session->client) : LocalLater());
}

void LaterOrder::endSession()
{
    m_session.reset();
    m_undo = nullptr;
    // Cleared before setLater, whose signal may make a listener call items() at once.
    m_setAside.clear();
    setLater(LocalLater());
}

QList<HomeItem> LaterOrder::items() const
{
    const HomeStore *home = m_session ? m_session->homeIfOffered() : nullptr;
    if (!home || !home->value())
        return {};
    // Until the drafts store has a value this set stays empty, so no draft counts as live.
    QSet<QString> usable;
    if (const ApprovalsStore *drafts = m_session->approvals; drafts && drafts->value()) {
        for (const Approval &draft : drafts->value()->items) {
            if (!draft.failed && draft.status != QLatin1String("failed"))
                usable.insert(draft.id);
        }
    }
    const std::optional<QList<Plan>> plans = this->plans();
    const UndoCoordinator *undo = m_undo.data();
    const auto live
        = [&usable, undo](const QString &pid) { return usable.contains(pid) && (!undo || undo->isVisible(pid)); };
    const QList<HomeItem> items
        = HomeCopy::liveItems(m_setAside.restore(home->value()->chief.items, plans), plans, live);
    const ClientClock clock = m_session->clock();
    return m_later.arrange(items, clock.dayString(clock.now()));
}

void LaterOrder::putLast(const QString &itemId)
{
    if (!m_session)
        return;
    const ClientClock clock = m_session->clock();
    // Changed on a copy and saved before it is taken over; unlike setLater, this signals even when
    // the order comes out the same.
    LocalLater later = m_later;
    later.putLast(itemId, clock.dayString(clock.now()));
    if (m_session->defaults)
        later.save(*m_session->defaults, m_session->client);
    m_later = later;
    Q_EMIT changed();
}

void LaterOrder::noteSetAside()
{
    const HomeStore *home = m_session ? m_session->homeIfOffered() : nullptr;
    if (home && home->value())
        m_setAside.note(home->value()->chief.items, plans());
}

std::optional<QList<Plan>> LaterOrder::plans() const
{
    const GoalsStore *store = m_session ? m_session->goals : nullptr;
    return store && store->value() ? std::optional(store->value()->goals) : std::nullopt;
}

void LaterOrder::setLater(const LocalLater &later)
{
    if (later == m_later)
        return;
    m_later = later;
    Q_EMIT changed();
}
