/*
 * Builds the watch and notification blocks from optional states, and passes what the server's
 * device list says about push to the coordinator. That fact goes from the devices store through
 * pushServerFact to syncPushRegistration, which spawns the note. The spawned coroutines hold the
 * coordinator as a QPointer and check it again before calling it.
 */
#include "app/account/AccountArea.h"

#include "app/common/DashStores.h"
#include "base/Spawn.h"
#include "devices/PushCoordinator.h"

// The watch and notification blocks of the account page. Both show only from
// the model's state; this desktop pairs no watch and gets no push token, so
// neither shows here.

AccountArea::StatusBlock AccountArea::watchBlock(const std::optional<WatchLinkStatus> &status)
{
    if (!status || status->kind == WatchLinkStatus::Kind::noWatch)
        return {};
    return {true, status->detail(), status->kind == WatchLinkStatus::Kind::signingIn,
            status->watchButton().value_or(QString())};
}

AccountArea::StatusBlock AccountArea::notificationsBlock(const std::optional<PushStatus> &status)
{
    if (!status || !status->isKnown())
        return {};
    // Asking and setting up both count as busy; a status without an action title gives an empty
    // button text.
    const bool busy = status->kind == PushStatus::Kind::asking || status->kind == PushStatus::Kind::settingUp;
    return {true, status->text(), busy, status->actionTitle().value_or(QString())};
}

PushCoordinator *AccountArea::push() const
{
    return m_push.data();
}

std::optional<PushStatus> AccountArea::pushStatus() const
{
    return m_push ? std::optional(m_push->status()) : std::nullopt;
}

std::optional<PushServerFact> AccountArea::pushServerFact() const
{
    const DevicesStore *store = m_session ? m_session->devices : nullptr;
    // A stored value is not enough: the store must be confirmed and know when its last successful
    // read was requested, as that time travels with the fact.
    if (!store || !store->confirmed() || !store->lastSuccessRequestedAt().isValid() || !store->value())
        return std::nullopt;
    for (const DeviceInfo &device : store->value()->devices) {
        if (device.current)
            return PushServerFact{device.push, store->lastSuccessRequestedAt()};
    }
    // Without a device marked current there is no fact, and syncPushRegistration then does
    // nothing.
    return std::nullopt;
}

void AccountArea::syncPushRegistration()
{
    if (!m_push)
        return;
    const auto fact = pushServerFact();
    if (!fact)
        return;
    spawn(runPushNote(m_push, *fact));
}

QCoro::Task<> AccountArea::runPushNote(QPointer<PushCoordinator> push, PushServerFact fact)
{
    if (push)
        co_await push->noteServer(fact);
}

void AccountArea::watchSignIn()
{
    // No watch sign-in hook exists on this desktop: the button has nothing to call.
}

void AccountArea::notificationsAction()
{
    PushCoordinator *push = m_push.data();
    if (!push || locked())
        return;
    // openSettings is held out here because runPush sends every action other than turnOn to retry.
    if (const auto action = push->status().action(); action && *action != PushStatus::Action::openSettings)
        spawn(runPush(push, *action));
}

QCoro::Task<> AccountArea::runPush(QPointer<PushCoordinator> push, PushStatus::Action action)
{
    if (!push)
        co_return;
    if (action == PushStatus::Action::turnOn)
        co_await push->turnOn();
    else
        co_await push->retry();
}
