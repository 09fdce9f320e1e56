// Today's list of what needs the person, with the items they put off at its end.
#include "app/AppModel.h"

#include "decisions/UndoCoordinator.h"
#include "home/CrewCopy.h"

#include <QSet>

// Builds today's list from the chief's items on the home page, keeps the live ones and moves those
// put off to the end. The put-off record belongs to the signed-in client: loadLater reads it,
// putOff changes and saves it, and laterItems applies it. Both of the latter use the clock's
// current day.
void AppModel::loadLater()
{
    const LocalLater loaded = m_session ? LocalLater::load(*m_defaults, m_session->client) : LocalLater();
    if (!(loaded == m_later)) {
        m_later = loaded;
        Q_EMIT laterChanged();
    }
}

QList<CrewItem> AppModel::laterItems() const
{
    const CrewStore *home = crew();
    if (!home || !home->value())
        return {};
    QSet<QString> usable;
    if (const ApprovalsStore *drafts = approvals(); drafts && drafts->value()) {
        for (const Approval &draft : drafts->value()->items) {
            if (!draft.failed && draft.status != QLatin1String("failed"))
                usable.insert(draft.id);
        }
    }
    // Stays unset until the goals are read, which differs from an empty list of plans.
    std::optional<QList<Plan>> plans;
    if (const GoalsStore *store = goals(); store && store->value())
        plans = store->value()->goals;
    const UndoCoordinator *undo = this->undo();
    // A draft hidden by the undo coordinator is not live. Without approvals read, no draft is.
    const auto live
        = [&usable, undo](const QString &pid) { return usable.contains(pid) && (!undo || undo->isVisible(pid)); };
    const QList<CrewItem> items = CrewCopy::liveItems(home->value()->chief.items, plans, live);
    return m_later.arrange(items, clock().dayString(m_clock->now()));
}

void AppModel::putOff(const CrewItem &item)
{
    if (!m_session)
        return;
    m_later.putLast(item.id(), clock().dayString(m_clock->now()));
    m_later.save(*m_defaults, m_session->client);
    Q_EMIT laterChanged();
    showToast(QStringLiteral("At the end of today's list."));
}
