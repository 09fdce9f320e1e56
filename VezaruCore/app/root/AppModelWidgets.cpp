// The widget snapshot: published from the stores whenever they change, and a
// pass that refreshes what it shows without any screen.
#include "app/root/AppModel.h"
#include "base/Clock.h"

void AppModel::wireWidgetCallbacks()
{
    // The stores keep these callbacks, so they hold the model weakly and do nothing once it is
    // gone.
    QPointer<AppModel> self(this);
    m_stores->goals->setOnChange([self](const GoalsPayload &) {
        if (self)
            self->publishFromStores();
    });
    m_stores->crew->setOnChange([self](const HomePayload &payload) {
        if (!self)
            return;
        // The away summary is taken first, so the model already holds it when the snapshot is
        // built.
        self->takeAwaySummary(payload);
        self->publishFromStores();
    });
}

void AppModel::publishFromStores(bool force)
{
    if (m_holdingPublish) {
        // Held calls merge into one, which is forced if any of them was: false, true, false leaves
        // true. Even a lone false is remembered, because having a value is what marks a publish as
        // owed.
        m_heldPublish = m_heldPublish.value_or(false) || force;
        return;
    }
    if (const auto snapshot = makeWidgetSnapshot())
        publishWidgetSnapshot(*snapshot, force);
}

void AppModel::releaseHeldPublish()
{
    // The hold must end first, or publishFromStores would only store the request again. The
    // exchange empties the slot, so one release publishes at most once.
    m_holdingPublish = false;
    if (const std::optional<bool> force = std::exchange(m_heldPublish, std::nullopt))
        publishFromStores(*force);
}

void AppModel::publishWidgetSnapshot(const WidgetSnapshot &snapshot, bool force)
{
    Q_EMIT widgetSnapshotDue(snapshot, force);
    m_widgets.publish(snapshot, force);
}

bool AppModel::storeWidgetSnapshot(const WidgetSnapshot &snapshot, const QString &client)
{
    // Signed out, there is no current client, and publishIfCurrent is given nullopt to compare
    // with the snapshot's client.
    const std::optional<QString> current = m_session ? std::optional<QString>(m_session->client) : std::nullopt;
    return m_widgets.publishIfCurrent(snapshot, client, current, m_clock->now());
}

QCoro::Task<> AppModel::refreshForWidgets()
{
    // The model can be destroyed at each co_await below, so members are touched only after this
    // pointer has been checked again.
    QPointer<AppModel> self(this);
    co_await launch();
    if (!self || !m_session || m_offlineCopy)
        co_return;
    // QCoro tasks start when they are created, so both reads are under way before the first is
    // awaited. A store that does not exist is skipped.
    std::vector<QCoro::Task<bool>> reads;
    for (ResourceStoreBase *store :
         {static_cast<ResourceStoreBase *>(approvals()), static_cast<ResourceStoreBase *>(goals())}) {
        if (store)
            reads.push_back(store->refresh(false, false));
    }
    for (auto &read : reads)
        co_await read;
    // The session may have ended during the reads, and then there is nothing to publish for.
    if (!self || !m_session)
        co_return;
    if (m_homeAvailable) {
        if (HomeStore *home = crew())
            co_await home->refresh(false, false);
        if (!self)
            co_return;
        checkHomeAvailability();
    }
    // Forced, and reached even when the home read was skipped.
    publishFromStores(true);
}
