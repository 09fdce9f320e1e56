// Keeping the signed-in stores fresh: one poll loop per resource with its own
// pace and a doubling back-off, the full refresh, the identity refresh, the
// home check and the minute ticker. The conversation area follows the thread.
#include "app/root/AppModel.h"

#include "base/Backoff.h"
#include "base/Clock.h"
#include "base/MinuteTick.h"
#include "base/Spawn.h"
#include "decisions/UndoCoordinator.h"
#include "home/HomeOutcome.h"
#include "store/PollAlarm.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

void AppModel::startPolling()
{
    if (!m_session || !m_pollTasks.empty() || m_offlineCopy)
        return;
    const auto loop = [this](double every, PollAlarm *alarm, PollStep step) {
        const CancelToken cancel;
        m_pollTasks.push_back(cancel);
        spawn(runPollLoop(this, every, alarm, step, cancel));
    };
    // The drafts' read, the largest answer by far, goes out last: a service
    // answering in the order asked would otherwise hold the home's reads (the
    // layout waits for the home read) behind it.
    loop(goalsEvery, nullptr, &AppModel::pollGoals);
    loop(eventsEvery, nullptr, &AppModel::pollEvents);
    if (crew())
        loop(homeEvery, nullptr, &AppModel::pollCrew);
    loop(approvalsEvery, m_approvalsAlarm, &AppModel::pollApprovals);
}

void AppModel::stopPolling()
{
    for (const CancelToken &task : std::exchange(m_pollTasks, {}))
        task.cancel();
}

QCoro::Task<> AppModel::pollLoop(double every, QPointer<PollAlarm> alarm, PollStep step, CancelToken cancel)
{
    return runPollLoop(this, every, std::move(alarm), step, std::move(cancel));
}

QCoro::Task<> AppModel::runPollLoop(QPointer<AppModel> self, double every, QPointer<PollAlarm> alarm, PollStep step,
                                    CancelToken cancel)
{
    if (!self)
        co_return;
    Clock *clock = self->m_clock;
    Backoff backoff = Backoff::make(every);
    while (self && !cancel.isCancelled()) {
        const qint64 start = clock->elapsedMs();
        ++self->m_passesRunning;
        const PollPass pass = co_await (self.data()->*step)();
        if (!self)
            co_return;
        --self->m_passesRunning;
        if (cancel.isCancelled())
            co_return;
        backoff.step(!pass.ok);
        const double wait = pass.ok ? pass.wait : backoff.current + self->pollJitter();
        if (alarm) {
            co_await alarm->wait(wait, start, cancel);
        } else if (!co_await clock->sleep(wait, cancel)) {
            co_return;
        }
    }
}

double AppModel::pollJitter() const
{
    if (m_jitter)
        return std::clamp(m_jitter(), 0.0, 0.5);
    // Both ends included.
    return 0.5 * double(QRandomGenerator::global()->generate()) / double(std::numeric_limits<quint32>::max());
}

QCoro::Task<AppModel::PollPass> AppModel::pollApprovals()
{
    QPointer<AppModel> self(this);
    bool ok = true;
    if (ApprovalsStore *store = approvals()) {
        ok = co_await store->refresh(false, false);
        if (!self)
            co_return PollPass{true, approvalsEvery};
        publishFromStores();
    }
    bool sending = false;
    if (const UndoCoordinator *undo = this->undo()) {
        for (const auto &outcome : undo->outcomes())
            sending = sending || outcome.kind == UndoCoordinator::Outcome::Sending;
    }
    co_return PollPass{ok, sending ? approvalsBusyEvery : approvalsEvery};
}

QCoro::Task<AppModel::PollPass> AppModel::pollGoals()
{
    GoalsStore *store = goals();
    co_return PollPass{store ? co_await store->refresh(false, false) : true, goalsEvery};
}

QCoro::Task<AppModel::PollPass> AppModel::pollEvents()
{
    EventsStore *store = events();
    co_return PollPass{store ? co_await store->refresh(false, false) : true, eventsEvery};
}

QCoro::Task<AppModel::PollPass> AppModel::pollCrew()
{
    QPointer<AppModel> self(this);
    HomeStore *store = crew();
    if (!store)
        co_return PollPass{true, homeEvery};
    const bool ok = co_await store->refresh(false, false);
    if (self)
        checkHomeAvailability();
    co_return PollPass{ok, homeEvery};
}

QCoro::Task<> AppModel::refresh()
{
    if (m_offlineCopy)
        co_return;
    QPointer<AppModel> self(this);
    std::vector<QCoro::Task<bool>> reads;
    for (ResourceStoreBase *store : {static_cast<ResourceStoreBase *>(goals()), static_cast<ResourceStoreBase *>(events())}) {
        if (store)
            reads.push_back(store->refresh(false, false));
    }
    // A layout still waiting follows the home read as soon as it answers, not the slowest read.
    if (HomeStore *home = crew())
        reads.push_back(readHome(self, home));
    // Last, as in the poll loops: the largest answer does not hold the others back.
    if (ApprovalsStore *drafts = approvals())
        reads.push_back(drafts->refresh(false, false));
    QCoro::Task<> whoami = loadWhoami();
    // All five started together; each keeps its own error.
    for (auto &read : reads)
        co_await read;
    co_await whoami;
    if (!self)
        co_return;
    checkHomeAvailability();
}

QCoro::Task<bool> AppModel::readHome(QPointer<AppModel> self, HomeStore *home)
{
    const bool ok = co_await home->refresh(false, false);
    // Only a layout still waiting is settled here; otherwise the check after
    // all the reads does it, once.
    if (self && !self->m_layoutKnown)
        self->checkHomeAvailability();
    co_return ok;
}

QCoro::Task<> AppModel::loadWhoami()
{
    if (!m_api || !m_session)
        co_return;
    QPointer<AppModel> self(this);
    const Session asked = *m_session;
    const auto reply = co_await m_api->get(QStringLiteral("/api/dash/whoami"));
    // An answer for a session that ended or was replaced meanwhile changes nothing.
    if (!self || !reply || m_session != asked)
        co_return;
    if (const auto changed = m_session->updated(*reply)) {
        setSession(*changed);
        co_await m_sessions.save(*changed);
    }
}

void AppModel::checkHomeAvailability()
{
    HomeStore *store = crew();
    if (!store || !m_session)
        return;
    std::optional<HomeOutcome> outcome;
    if (const auto &error = store->lastError())
        outcome = HomeOutcomes::from(*error);
    else if (store->confirmed())
        outcome = HomeOutcome::payload;
    if (outcome) {
        const SnapshotCache cache(m_cacheDirectory, m_cacheGate);
        // The first answer of a session without a record is written even when it
        // leaves the flag as it was, so the next launch knows the layout at once.
        if (!m_layoutKnown && *outcome != HomeOutcome::failure) {
            m_availability.apply(*outcome);
            m_availability.save(cache, m_session->client, m_clock->now());
        } else {
            m_availability.update(*outcome, cache, m_session->client, m_clock->now());
        }
    }
    setHomeAvailable(m_availability.layoutOn(m_platform));
    // A failed first read settles it too: the tab layout rather than nothing.
    if (outcome)
        setLayoutKnown(true);
    refreshGroups();
}

void AppModel::startMinuteTicker()
{
    m_minuteTicker->start();
}

bool AppModel::minuteTickerRunning() const
{
    return m_minuteTicker->isRunning();
}
