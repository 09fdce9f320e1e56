// The glue between the window's steady lists, the tap guard and the nudge a
// held-back tap leaves beside its control.
#include "app/root/AppModel.h"

#include "app/common/GoalMomentFeed.h"
#include "app/common/ListSteadiness.h"
#include "app/common/WindowAnnouncements.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "base/Spawn.h"
#include "home/HomeAvailability.h"

namespace {

// Seconds a nudge stays beside its control before runNudgeTimer clears it.
constexpr double nudgeSeconds = 1.2;

} // namespace

void AppModel::makeWindowFloor()
{
    // The three helpers are created with the model as parent, and the callbacks below capture
    // `this` directly, so they rely on the helpers not outliving it.
    m_announcements = new WindowAnnouncements(this);
    connect(this, &AppModel::announce, m_announcements, &WindowAnnouncements::announce);
    m_steadiness = new ListSteadiness(
        {.noteLayout = [this](const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows,
                              int context) { noteListLayout(list, view, rows, context); },
         .noteContext = [this](const QString &list, const QUuid &view, int context) {
             noteListContext(list, view, context);
         },
         .listAppeared = [this](const QString &list, const QUuid &view) { listAppeared(list, view); },
         .listHidden = [this](const QString &list, const QUuid &view) { listHidden(list, view); },
         .isTapHeld = [this](TapGuard::Verb verb, const std::optional<QRectF> &frame) {
             return isTapHeld(verb, frame);
         },
         .holdBackTap = [this](const QString &key) { holdBackTap(key); },
         .nudgedKey = [this] { return m_nudge ? m_nudge->id : QString(); }},
        this);
    // isTapHeld reads both the settling flag and the toast band, so a change in either has to
    // reach holdChanged, or the lists would go on with an outdated answer.
    connect(this, &AppModel::listSettlingChanged, m_steadiness, &ListSteadiness::holdChanged);
    connect(this, &AppModel::toastBandActiveChanged, m_steadiness, &ListSteadiness::holdChanged);
    connect(this, &AppModel::nudgeChanged, m_steadiness, &ListSteadiness::nudgeChanged);
    m_momentFeed = new GoalMomentFeed([this] { return m_moment; }, this);
    connect(this, &AppModel::momentChanged, m_momentFeed, &GoalMomentFeed::momentChanged);
}

void AppModel::setListSettling(bool on)
{
    assign(m_listSettling, on, &AppModel::listSettlingChanged);
}

void AppModel::setNudge(const std::optional<Nudge> &nudge)
{
    assign(m_nudge, nudge, &AppModel::nudgeChanged);
}

void AppModel::noteListLayout(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows, int context)
{
    // The guard decides whether this layout calls for a hold. When it answers false, the settling
    // flag and a timer already running are left as they are.
    if (m_tapGuard.noteLayout(list, view, rows, context, m_clock->elapsedMs()))
        beginListSettling();
}

void AppModel::noteListContext(const QString &list, const QUuid &view, int context)
{
    // A context is only recorded with its time. Unlike a layout, it does not start settling by
    // itself.
    m_tapGuard.noteContext(list, view, context, m_clock->elapsedMs());
}

void AppModel::listAppeared(const QString &list, const QUuid &view)
{
    m_tapGuard.noteShown(list, view);
}

void AppModel::listHidden(const QString &list, const QUuid &view)
{
    m_tapGuard.noteHidden(list, view);
}

void AppModel::holdTaps(double seconds)
{
    // The hold is recorded before settling begins, because beginListSettling reads its deadline
    // from the guard. Seconds become whole milliseconds, so 1.5 is passed on as 1500.
    m_tapGuard.holdTaps(qint64(seconds * 1000.0), m_clock->elapsedMs());
    beginListSettling();
}

void AppModel::beginListSettling()
{
    setListSettling(true);
    // Only the newest timer may lower the flag. An older one left running would wake at its own
    // earlier deadline.
    if (m_settleTask) {
        m_settleTask->cancel();
        m_settleTask.reset();
    }
    const auto deadline = m_tapGuard.quietUntil();
    if (!deadline)
        return;
    // The member and the coroutine hold the same token, so a later call can cancel this sleep
    // through m_settleTask.
    const CancelToken settle;
    m_settleTask = settle;
    spawn(runSettle(this, settle, *deadline));
}

// Static, with a weak pointer and by-value parameters, because the task sleeps past the call that
// spawned it and the model may be gone when it wakes.
QCoro::Task<> AppModel::runSettle(QPointer<AppModel> self, CancelToken cancel, qint64 deadline)
{
    Clock *clock = self->m_clock;
    // A deadline already past gives no wait: with a deadline of 5000 and a clock at 5200, the
    // difference of -200 becomes 0.
    const qint64 wait = std::max<qint64>(deadline - clock->elapsedMs(), 0);
    co_await clock->sleep(TapGuard::seconds(wait), cancel);
    if (cancel.isCancelled() || !self)
        co_return;
    // The deadline is read afresh, since the guard may have moved it during the sleep. The flag
    // drops only once the current one is reached.
    const auto quietUntil = self->m_tapGuard.quietUntil();
    if (!quietUntil || self->m_clock->elapsedMs() >= *quietUntil)
        self->setListSettling(false);
    else
        // Taps were held again while this slept: wait for the new deadline.
        self->beginListSettling();
}

bool AppModel::isTapHeld(TapGuard::Verb verb, const std::optional<QRectF> &frame) const
{
    // Outside settling and without an active toast band no tap is held, and the guard is not
    // asked. The query changes nothing; the nudge comes from holdBackTap alone.
    if (!m_listSettling && !m_toastBandActive)
        return false;
    return m_tapGuard.blocks(verb, frame, m_clock->elapsedMs());
}

bool AppModel::tapHeld(const QString &verb, const QRectF &frame) const
{
    const auto known = TapGuard::verbFromRaw(verb);
    // A verb the guard does not know is never held here, whereas allowTap still puts it through
    // the deadline check.
    if (!known)
        return false;
    // A QRectF with zero width and height is null, wherever it lies, and is passed on as no frame
    // at all.
    return isTapHeld(*known, frame.isNull() ? std::nullopt : std::optional<QRectF>(frame));
}

void AppModel::guardTap(TapGuard::Verb verb, const QString &key, const std::function<void()> &action)
{
    // allowTap runs first even when the action is empty, so a held tap still leaves its nudge. The
    // action runs synchronously, at most once, and a held tap is dropped and not replayed later.
    if (allowTap(TapGuard::rawValue(verb), key) && action)
        action();
}

bool AppModel::allowTap(const QString &verb, const QString &key)
{
    const auto known = TapGuard::verbFromRaw(verb);
    // Only a known verb that is not guarded skips the deadline. An unknown one falls through and
    // is treated as guarded.
    if (known && !TapGuard::isGuarded(*known))
        return true;
    // Time alone decides here; neither the frame nor the toast band counts. The deadline itself is
    // already free: with quietUntil at 5000, a tap at 4999 is held and one at 5000 goes through.
    const auto quietUntil = m_tapGuard.quietUntil();
    if (!quietUntil || m_clock->elapsedMs() >= *quietUntil)
        return true;
    holdBackTap(key);
    return false;
}

void AppModel::holdBackTap(const QString &key)
{
    // Only the part before the first slash is logged: "goal/42" gives "goal". A key with no parts,
    // such as "/", is logged whole.
    const QStringList parts = key.split(u'/', Qt::SkipEmptyParts);
    const QString name = parts.isEmpty() ? key : parts.first();
    // The item id stays out of the log.
    qCInfo(logTap).noquote()
        << QStringLiteral("held back a tap on %1: the screen moved under it a moment ago").arg(name);
    Q_EMIT announce(ListSteadiness::momentText);
    // The new id tells two nudges on the same key apart, so a repeated tap counts as a new nudge.
    const Nudge nudge{key, QUuid::createUuid()};
    setNudge(nudge);
    // Restarting the timer gives the latest nudge its full time: taps at 0 and 1.0 seconds clear
    // at 2.2, not at 1.2.
    if (m_nudgeTask)
        m_nudgeTask->cancel();
    const CancelToken timer;
    m_nudgeTask = timer;
    spawn(runNudgeTimer(this, nudge, timer));
}

QCoro::Task<> AppModel::runNudgeTimer(QPointer<AppModel> self, Nudge nudge, CancelToken cancel)
{
    Clock *clock = self->m_clock;
    co_await clock->sleep(nudgeSeconds, cancel);
    if (cancel.isCancelled() || !self)
        co_return;
    // Clears only the nudge this timer was started for, so a newer one stays up.
    if (self->m_nudge == nudge)
        self->setNudge(std::nullopt);
}

void AppModel::tapToastUndo()
{
    undoToast();
}

bool AppModel::isHomePlatform() const
{
    return HomePlatforms::contains(m_platform);
}
