// What the status surfaces read: the menu-bar status and the widget snapshot
// it is made from; the trust page's payload; the push hand-over.
#include "app/root/AppModel.h"

#include "app/home/HomeArea.h"

#include "base/ClientClock.h"
#include "base/Clock.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"
#include "devices/MenuBarStatus.h"
#include "devices/PushCoordinator.h"
#include "home/NeedsNowListModel.h"
#include "learning/LearningCalls.h"
#include "learning/TrustPayload.h"

#include <QLocale>

namespace {

std::optional<DataState> storeState(const ResourceStoreBase *store)
{
    if (!store)
        return std::nullopt;
    return store->state();
}

} // namespace

std::optional<WidgetSnapshot> AppModel::makeWidgetSnapshot() const
{
    const ApprovalsStore *drafts = approvals();
    const GoalsStore *plans = goals();
    if (!m_session || !drafts || !plans || !drafts->value() || !plans->value())
        return std::nullopt;
    QPointer<UndoCoordinator> undo(this->undo());
    const auto visible = [undo](const QString &id) { return !undo || undo->isVisible(id); };
    QList<QDateTime> loads;
    for (const ResourceStoreBase *store :
         {static_cast<const ResourceStoreBase *>(drafts), static_cast<const ResourceStoreBase *>(plans)}) {
        if (store->lastSuccess().isValid())
            loads.append(store->lastSuccess());
    }
    const QDateTime asOf = loads.isEmpty() ? m_clock->now() : *std::min_element(loads.cbegin(), loads.cend());
    const HomeStore *home = crew();
    std::optional<HomePayload> crewValue = m_homeAvailable && home ? home->value() : std::nullopt;
    if (crewValue && m_home) {
        // The home's list as this computer shows it, less what was decided or
        // undone here: the one count the sidebar, tray, panel and widgets show.
        const QList<HomeItem> &shown = m_home->needsNow()->rows();
        crewValue->chief.items = shown;
        crewValue->chief.count = shown.size();
        crewValue->chief.approvals
            = std::count_if(shown.cbegin(), shown.cend(), [](const HomeItem &item) { return item.isApproval(); });
    }
    return WidgetSnapshot::make(drafts->value()->items, visible, plans->value()->goals,
                                QString::fromUtf8(clock().timeZone().id()), m_session->assistantName, asOf, crewValue,
                                m_homeAvailable && crewValue.has_value());
}

MenuBarStatus AppModel::menuBarStatus(const QDateTime &now) const
{
    const bool confirmed = approvals() && goals() && approvals()->confirmed() && goals()->confirmed();
    return MenuBarStatus(m_session.has_value(), makeWidgetSnapshot(), storeState(approvals()), storeState(goals()),
                         m_locked, now, confirmed, QTimeZone::systemTimeZone(), QLocale());
}

MenuBarStatus AppModel::sidebarStatus(const QDateTime &now) const
{
    const HomeStore *home = crew();
    if (!m_homeAvailable || !home)
        return menuBarStatus(now);
    // The home page shows the home payload and notes only its freshness, so
    // the footer says how fresh that payload is, not the drafts' or plans'.
    const std::optional<DataState> state = storeState(home);
    std::optional<WidgetSnapshot> snapshot = makeWidgetSnapshot();
    if (snapshot && state && state->kind == DataState::Kind::Stale)
        snapshot->asOf = state->asOf;
    else if (snapshot && home->lastSuccess().isValid())
        snapshot->asOf = home->lastSuccess();
    return MenuBarStatus(m_session.has_value(), snapshot, state, state, m_locked, now, home->confirmed(),
                         QTimeZone::systemTimeZone(), QLocale());
}

QCoro::Task<std::optional<TrustPayload>> AppModel::loadTrust()
{
    if (m_locked || !m_api)
        co_return std::nullopt;
    QPointer<APIClient> api(m_api.get());
    std::optional<TrustPayload> payload = co_await LearningCalls::trust(api.data());
    co_return payload;
}
