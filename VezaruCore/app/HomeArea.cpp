#include "app/HomeArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"

HomeArea::HomeArea(AppModel *model)
    : QObject(model), m_model(model), m_goals(new HomeGoalsListModel(this)), m_needsNow(new NeedsNowListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &HomeArea::retarget);
    connect(model, &AppModel::laterChanged, this, &HomeArea::refresh);
    connect(model, &AppModel::homeAvailableChanged, this, &HomeArea::refresh);
    retarget();
}

void HomeArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    ++m_generation;
    setBusy(false);
    // The needs-now list reads the drafts and plans as well as the home payload.
    for (ResourceStoreBase *store :
         {static_cast<ResourceStoreBase *>(m_model->crew()), static_cast<ResourceStoreBase *>(m_model->approvals()),
          static_cast<ResourceStoreBase *>(m_model->goals())})
        if (store)
            m_links << connect(store, &ResourceStoreBase::valueChanged, this, &HomeArea::refresh);
    if (UndoCoordinator *undo = m_model->undo())
        m_links << connect(undo, &UndoCoordinator::snoozedChanged, this, &HomeArea::refresh);
    refresh();
}

void HomeArea::refresh()
{
    const CrewStore *crew = m_model->crew();
    const bool has = crew && crew->value();
    m_goals->apply(has ? crew->value()->goals : QList<CrewGoal>());
    m_needsNow->apply(m_model->laterItems());
    Q_EMIT changed();
}

bool HomeArea::loaded() const
{
    const CrewStore *crew = m_model->crew();
    return crew && crew->value();
}

QString HomeArea::ownerName() const
{
    return loaded() ? m_model->crew()->value()->owner.first : QString();
}

QString HomeArea::assistantName() const
{
    return loaded() ? m_model->crew()->value()->owner.cos : QString();
}

QString HomeArea::today() const
{
    return loaded() ? m_model->crew()->value()->today : QString();
}

int HomeArea::draftsWaiting() const
{
    return loaded() ? int(m_model->crew()->value()->chief.approvals) : 0;
}

void HomeArea::openGoal(const QString &goalId)
{
    m_model->openGoal(goalId, false);
}

void HomeArea::putOff(const QString &itemId)
{
    for (const CrewItem &item : m_needsNow->rows()) {
        if (item.id() == itemId) {
            m_model->putOff(item);
            return;
        }
    }
}

void HomeArea::reload()
{
    setBusy(true);
    spawn(runReload(this, m_generation));
}

QCoro::Task<> HomeArea::runReload(QPointer<HomeArea> self, int generation)
{
    co_await self->m_model->refreshHome();
    if (self && self->m_generation == generation)
        self->setBusy(false);
}

void HomeArea::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
