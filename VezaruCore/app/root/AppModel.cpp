/*
 * Owns the state that the app's screens share, such as session, lock, route, sheet, tab and toast,
 * together with the areas that work on it. Setters pass a new value and its change signal to
 * assign(), and open() turns one route into a set of such writes. Toasts run on coroutine timers
 * that hold a guarded pointer and a cancel token and check both after every wait, because the
 * model or the toast may be gone by then. Construction and teardown both depend on their order.
 */
#include "app/root/AppModel.h"

#include "app/account/AccountArea.h"
#include "app/conversation/ConversationArea.h"
#include "app/common/DisplaySettings.h"
#include "app/common/GoalMomentFeed.h"
#include "app/drafts/DraftsArea.h"
#include "app/goals/GoalsArea.h"
#include "app/home/HomeArea.h"
#include "app/common/LaterOrder.h"
#include "app/common/ListSteadiness.h"
#include "app/common/ShownWindow.h"
#include "app/common/WindowAnnouncements.h"
#include "app/learning/LearningArea.h"
#include "base/ClientClock.h"
#include "base/Clock.h"
#include "base/Config.h"
#include "base/MinuteTick.h"
#include "base/Spawn.h"
#include "base/StartTrace.h"
#include "decisions/UndoCoordinator.h"
#include "devices/OwnerAuth.h"
#include "groups/GroupsModel.h"
#include "session/AuthService.h"
#include "session/LivePersonService.h"
#include "session/NativeSignIn.h"
#include "store/PollAlarm.h"

#include <QSettings>
#include <QThread>

namespace {

// A guarded pointer, so shared() gives null once the model is destroyed.
QPointer<AppModel> sharedModel;

} // namespace

// The person base URL is derived from m_baseURL, and both token stores take the setup's secrets.
// Members initialise in the order they are declared, so m_baseURL must be declared before
// m_personBaseURL.
AppModel::AppModel(Setup setup, QObject *parent)
    : QObject(parent), m_platform(setup.platform), m_deviceName(setup.deviceName),
      m_baseURL(setup.baseURL.isValid() ? setup.baseURL : defaultServerURL()),
      m_personBaseURL(NativeSignIn::webBaseFor(m_baseURL)), m_clock(setup.clock ? setup.clock : Clock::system()),
      m_defaults(setup.defaults), m_secrets(setup.secrets), m_sessions(setup.secrets), m_personTokens(setup.secrets),
      m_cacheDirectory(setup.cacheDirectory.isEmpty() ? SnapshotCache::defaultDirectory() : setup.cacheDirectory),
      m_opener(setup.opener), m_launcher(std::move(setup.launcher)), m_personService(std::move(setup.personService)),
      m_widgets(setup.sharedContainer), m_jitter(std::move(setup.pollJitter)),
      m_onWillSignOut(std::move(setup.onWillSignOut)), m_windowOnScreen(std::move(setup.windowOnScreen)),
      m_fileChooser(setup.fileChooser)
{
    // The fallback settings are a child of this model and go with it. This must come before
    // DisplaySettings is made below, which is handed m_defaults.
    if (!m_defaults)
        m_defaults = new QSettings(this);
    QPointer<AppModel> self(this);
    m_minute = m_clock->now();
    m_approvalsAlarm = new PollAlarm(m_clock, this);
    m_minuteTicker = new MinuteTicker(m_clock, this);
    QObject::connect(m_minuteTicker, &MinuteTicker::ticked, this, [this](const QDateTime &now) { setMinute(now); });
    m_logoutRetry.set(true);
    if (!m_personService)
        m_personService = std::make_shared<LivePersonService>(m_personBaseURL, m_baseURL);
    // ---- lock and text size
    m_useLock = setup.useLock;
    m_ownerAuth = setup.ownerAuth;
    m_display = new DisplaySettings(m_defaults, this);
    makeWindowFloor();
    makeGroupsModel();
    makeAreas();
    // The callback goes through the guarded pointer, so a snapshot written after the model is gone
    // emits nothing.
    m_widgets.onSnapshotWritten = [self](const WidgetSnapshot &snapshot) {
        if (self)
            Q_EMIT self->snapshotWritten(snapshot);
    };
}

AppModel::~AppModel()
{
    // The guarded pointer is cleared only by the QObject destructor, after this body, so the
    // comparison still holds here. The shown window is emptied first because it points at the
    // helpers deleted next.
    if (sharedModel == this)
        ShownWindow::set({});
    // Their ways call into this model: none may run once it is being taken down.
    delete m_steadiness;
    delete m_momentFeed;
    delete m_announcements;
    // Loops and reads still running wake while the model is whole, find their
    // tasks cancelled and the stores gone, and end.
    stopPolling();
    stopFollowingThread();
    // The home's last refresh must not publish from a model half taken down.
    QObject::disconnect(m_home, &HomeArea::changed, this, nullptr);
    m_laterOrder->endSession();
    m_home->endSession();
    m_goalsArea->dropSession();
    m_drafts->endSession();
    m_conversation->dropSession();
    m_learning->dropSession();
    m_account->dropSession();
    m_stores.reset();
    if (m_toastTask)
        m_toastTask->cancel();
    if (m_bandTask)
        m_bandTask->cancel();
    for (auto *task : {&m_settleTask, &m_nudgeTask}) {
        if (*task)
            (*task)->cancel();
    }
    // Its token reader looks into this model's fields.
    delete m_groups;
    m_groups = nullptr;
}

// Passes the request to the platform's chooser and brings the answer back to the asker. While one
// choice is open a further request is dropped, and its callback does not run.
void AppModel::chooseFile(const FileRequest &request, QObject *context, FileChooser::Done done)
{
    if (!m_fileChooser) {
        FileChooser::finishLater(context, std::move(done), {{}, true});
        return;
    }
    // One chooser at a time: a portal's dialog without a parent window does
    // not hold the window, so a second tap could open a second one.
    if (m_choosingFile)
        return;
    // Set before the call, so a chooser that answers at once still leaves the flag cleared.
    m_choosingFile = true;
    m_fileChooser->choose(request, this,
                          [this, asker = QPointer<QObject>(context), done = std::move(done)](const FileChoice &choice) {
                              // Cleared even when the asker has been destroyed meanwhile, or no
                              // later file could be chosen. Only the answer itself depends on the
                              // asker still being there.
                              m_choosingFile = false;
                              if (asker && done)
                                  done(choice);
                          });
}

QUrl AppModel::defaultServerURL()
{
    static const QUrl url(QString::fromLatin1(Config::baseURL));
    return url;
}

AppModel *AppModel::shared()
{
    return sharedModel.data();
}

// Publishes the helpers as they are at this moment, so they must exist before the call. Passing
// null empties the shown window.
void AppModel::setShared(AppModel *model)
{
    sharedModel = model;
    if (!model) {
        ShownWindow::set({});
        return;
    }
    ShownWindow::set({.announcements = model->m_announcements,
                      .steadiness = model->m_steadiness,
                      .moments = model->m_momentFeed,
                      .display = model->m_display,
                      .clock = model->m_clock,
                      .defaults = model->m_defaults});
}

APIClient::Options AppModel::clientOptions() const
{
    APIClient::Options options;
    options.clock = m_clock;
    return options;
}

AuthService AppModel::authService() const
{
    return AuthService::fresh(m_baseURL, clientOptions());
}

// ---- observable state

void AppModel::setRoute(const QList<Route> &route)
{
    // A goal's own sheet stays with its goal: another place takes it away.
    const bool goalSheet = m_sheet
        && (m_sheet->kind == HomeSheet::Kind::GoalSettings || m_sheet->kind == HomeSheet::Kind::AddStep);
    // With the settings of goal A up, a path ending in A keeps the sheet, while the empty path or
    // one ending in the assistant closes it. The sheet goes before the route is written, so
    // listeners to the route do not find a sheet of the goal just left.
    if (goalSheet && route != m_route && (route.isEmpty() || route.last() != Route::goal(m_sheet->payload)))
        setSheet(std::nullopt);
    assign(m_route, route, &AppModel::routeChanged);
}

void AppModel::setSheet(const std::optional<HomeSheet> &sheet)
{
    assign(m_sheet, sheet, &AppModel::sheetChanged);
}

void AppModel::setShowAccount(bool show)
{
    assign(m_showAccount, show, &AppModel::showAccountChanged);
}

void AppModel::setZoomSource(const std::optional<QString> &source)
{
    assign(m_zoomSource, source, &AppModel::zoomSourceChanged);
}

void AppModel::setLegacyGroupOpen(const std::optional<QString> &id)
{
    assign(m_legacyGroupOpen, id, &AppModel::legacyGroupOpenChanged);
}

void AppModel::setHomeAvailable(bool available)
{
    assign(m_homeAvailable, available, &AppModel::homeAvailableChanged);
}

void AppModel::setLayoutKnown(bool known)
{
    if (known && !m_layoutKnown)
        StartTrace::mark("layout-known");
    assign(m_layoutKnown, known, &AppModel::layoutKnownChanged);
}

void AppModel::setChiefFocus(bool focus)
{
    assign(m_chiefFocus, focus, &AppModel::chiefFocusChanged);
}

void AppModel::setSelectedTab(AppTab tab)
{
    assign(m_selectedTab, tab, &AppModel::selectedTabChanged);
}

void AppModel::setMinute(const QDateTime &minute)
{
    assign(m_minute, minute, &AppModel::minuteChanged);
}

void AppModel::setSession(const std::optional<Session> &session)
{
    // Whether the user can act is derived, not stored, so it is read before and after the write.
    // Replacing one session by another that gives the same answer sends sessionChanged alone.
    const bool could = canAct();
    if (assign(m_session, session, &AppModel::sessionChanged) && could != canAct())
        Q_EMIT canActChanged();
}

void AppModel::setLocked(bool locked)
{
    const bool could = canAct();
    if (assign(m_locked, locked, &AppModel::lockedChanged) && could != canAct())
        Q_EMIT canActChanged();
}

void AppModel::setOfflineCopy(bool on)
{
    assign(m_offlineCopy, on, &AppModel::offlineCopyChanged);
    // A copy reads nothing, so no home read will settle the layout.
    if (on && m_session)
        setLayoutKnown(true);
}

void AppModel::setIsSigningOut(bool on)
{
    assign(m_isSigningOut, on, &AppModel::isSigningOutChanged);
}

void AppModel::setUpdatePrompt(const UpdatePrompt &prompt)
{
    assign(m_updatePrompt, prompt, &AppModel::updatePromptChanged);
}

QString AppModel::sheetGoalId() const
{
    // The payload is a goal's id only for these two kinds. For other sheets the result is empty,
    // so that their payload is not taken for a goal.
    if (!m_sheet || (m_sheet->kind != HomeSheet::Kind::AddStep && m_sheet->kind != HomeSheet::Kind::GoalSettings))
        return {};
    return m_sheet->payload;
}

AppNav::Place AppModel::routeTopKind() const
{
    // An empty path gives None here, though WindowPlaces::place() reads the same path as home.
    // Callers that treat the two alike must handle both values.
    if (m_route.isEmpty())
        return AppNav::Place::None;
    switch (m_route.last().kind()) {
    case Route::Case::home:
        return AppNav::Place::Home;
    case Route::Case::goal:
        return AppNav::Place::Goal;
    case Route::Case::chief:
        return AppNav::Place::Chief;
    case Route::Case::group:
        return AppNav::Place::Group;
    case Route::Case::newGoal:
    case Route::Case::wins:
    case Route::Case::approve:
    case Route::Case::learned:
        break;
    }
    return AppNav::Place::None;
}

// ---- navigation

void AppModel::openHome()
{
    open(Route::home());
}

void AppModel::openGroup(const QString &groupId)
{
    open(Route::group(groupId));
}

// Brings the app to a route from wherever it is. The account and a step being moved are dropped
// for every route; each case then settles both sheet and path, so nothing of the earlier place
// stays over the new one. Must run on the model's thread.
void AppModel::open(const Route &route)
{
    Q_ASSERT(QThread::currentThread() == thread());
    setShowAccount(false);
    m_goalsArea->setMovingStep(std::nullopt);
    if (route.kind() == Route::Case::group) {
        setSheet(std::nullopt);
        setZoomSource(std::nullopt);
        setRoute({route});
        // The tab layout shows groups through this.
        if (!m_homeAvailable)
            setLegacyGroupOpen(route.id());
        return;
    }
    // Every route but a group closes the group of the tab layout, which would otherwise stay open
    // beside the new place.
    setLegacyGroupOpen(std::nullopt);
    switch (route.kind()) {
    case Route::Case::goal:
        setSheet(std::nullopt);
        setZoomSource(std::nullopt);
        setRoute({route});
        return;
    case Route::Case::approve: {
        setRoute({});
        // Only a draft that still has a card to read opens the reader.
        const auto draft = approval(route.id());
        // The draft must be known, be failed neither by flag nor by status, and still be visible
        // to the undo coordinator if there is one. A draft with status "failed" therefore leads to
        // home with no sheet.
        const bool shows = draft && !draft->failed && draft->status != QLatin1String("failed")
            && (!undo() || undo()->isVisible(route.id()));
        setSheet(shows ? std::optional(HomeSheet::readApprove(route.id())) : std::nullopt);
        return;
    }
    case Route::Case::home:
        setRoute({});
        setSheet(std::nullopt);
        return;
    case Route::Case::chief:
        openChief();
        return;
    case Route::Case::newGoal:
        setRoute({});
        setSheet(HomeSheet::of(HomeSheet::Kind::NewGoal));
        return;
    case Route::Case::wins:
        setRoute({});
        setSheet(HomeSheet::of(HomeSheet::Kind::Wins));
        return;
    case Route::Case::learned:
        setRoute({});
        setSheet(HomeSheet::of(HomeSheet::Kind::Learned));
        return;
    // Groups returned before the switch; the case is here so that the switch names them too.
    case Route::Case::group:
        return;
    }
}

void AppModel::openChief(const std::optional<QString> &prefill, bool focus)
{
    setSheet(std::nullopt);
    setShowAccount(false);
    if (prefill)
        m_conversation->setPrefill(prefill);
    // A prefill implies focus: a call with a text and focus false still sets it, while a call with
    // neither clears a focus left from before. Prefill and focus come before the route, so
    // listeners to the route find them in place.
    setChiefFocus(focus || prefill.has_value());
    setRoute({Route::chief()});
}

std::optional<Approval> AppModel::approval(const QString &pid) const
{
    const ApprovalsStore *store = approvals();
    const Approval *draft = store && store->value() ? store->value()->item(pid) : nullptr;
    // Returns a copy, because the pointer leads into the store's value and a later refresh may
    // replace that.
    return draft ? std::optional<Approval>(*draft) : std::nullopt;
}

// Built anew on each call from the zones known at that time, so a clock kept by a caller does not
// follow a later change of session or calendar.
ClientClock AppModel::clock() const
{
    const QString sessionZone = m_session ? m_session->tz : QString();
    std::optional<QString> calendarZone;
    if (const EventsStore *store = events(); store && store->value())
        calendarZone = store->value()->timezone;
    return ClientClock(ClientClock::timeZone(sessionZone, calendarZone), m_clock);
}

// ---- toasts

void AppModel::setToast(const std::optional<Toast> &toast)
{
    // Toasts compare by id, so rewriting the same toast tells nobody.
    assign(m_toast, toast, &AppModel::toastChanged);
}

void AppModel::setToastArmed(bool armed)
{
    assign(m_toastArmed, armed, &AppModel::toastArmedChanged);
}

void AppModel::setToastUndoTitle(const std::optional<QString> &title)
{
    assign(m_toastUndoTitle, title, &AppModel::toastUndoTitleChanged);
}

void AppModel::setToastBandActive(bool active)
{
    assign(m_toastBandActive, active, &AppModel::toastBandActiveChanged);
}

// Replaces whatever toast is up: its timer is cancelled and its undo action overwritten. The new
// toast gets a fresh id, so the same text shown twice counts as two toasts.
void AppModel::showToast(const QString &text, ToastOptions options)
{
    if (m_toastTask)
        m_toastTask->cancel();
    m_toastUndo = options.undo;
    Toast toast{QUuid::createUuid(), text, std::nullopt, options.tone};
    if (options.undo)
        toast.undoLabel = options.undoLabel;
    setToast(toast);
    setToastArmed(false);
    // With the name "Archive" the title is "Undo Archive", without a name just "Undo". A toast
    // without a menu undo clears the title, so the previous toast's action is no longer offered.
    if (options.undo && options.menuUndo)
        setToastUndoTitle(options.undoName.isEmpty() ? QStringLiteral("Undo")
                                                     : QStringLiteral("Undo ") + options.undoName);
    else
        setToastUndoTitle(std::nullopt);
    const CancelToken timer;
    m_toastTask = timer;
    spawn(runToastTimer(this, toast.id, timer));
}

QCoro::Task<> AppModel::runToastTimer(QPointer<AppModel> self, QUuid id, CancelToken cancel)
{
    // Fetched before the first wait, since the model may be gone after it.
    Clock *clock = self->m_clock;
    const double arm = TapGuard::seconds(TapGuard::redrawHold);
    const bool armed = co_await clock->sleep(arm, cancel);
    if (!armed || !self || cancel.isCancelled())
        co_return;
    // A timer may act only on the toast it was started for; the id tells a newer one apart.
    if (!self->m_toast || self->m_toast->id != id)
        co_return;
    self->setToastArmed(true);
    // The six seconds include the arming delay: if arming took 0.5, this wait would be 5.5.
    const bool expired = co_await clock->sleep(6.0 - arm, cancel);
    if (!expired || !self || cancel.isCancelled())
        co_return;
    if (self->m_toast && self->m_toast->id == id)
        self->dismissToast();
}

void AppModel::dismissToast()
{
    if (m_toastTask) {
        m_toastTask->cancel();
        m_toastTask.reset();
    }
    if (m_toast) {
        // Read now, because the next line empties m_toast.
        const bool hadUndo = m_toast->undoLabel.has_value();
        setToast(std::nullopt);
        m_toastUndo = nullptr;
        setToastUndoTitle(std::nullopt);
        setToastArmed(true);
        if (hadUndo && m_toastFrame) {
            // A row that slides into the toast's old place must not take the tap meant for it.
            const qint64 hold = TapGuard::motionHold + TapGuard::quietPad;
            m_tapGuard.markVacancy(*m_toastFrame, TapGuard::motionHold, m_clock->elapsedMs());
            setToastBandActive(true);
            // An earlier band's timer would otherwise end this band too soon.
            if (m_bandTask)
                m_bandTask->cancel();
            const CancelToken band;
            m_bandTask = band;
            spawn(runBandTimer(this, band, TapGuard::seconds(hold)));
        }
    }
    // Dropped even when no toast was up, so the next toast cannot mark a vacancy at an old
    // position.
    m_toastFrame.reset();
}

// Static with a guarded pointer, like the toast's timer, so the model may be destroyed during the
// wait. A cancelled wait leaves the band to whoever cancelled it.
QCoro::Task<> AppModel::runBandTimer(QPointer<AppModel> self, CancelToken cancel, double seconds)
{
    Clock *clock = self->m_clock;
    const bool slept = co_await clock->sleep(seconds, cancel);
    if (!slept || !self || cancel.isCancelled())
        co_return;
    self->setToastBandActive(false);
}

QCoro::Task<> AppModel::undoToast()
{
    // Taken out first, because dismissToast() clears the stored action. This also makes it run at
    // most once: a second call finds nothing. The toast is gone before the action is awaited, and
    // the model is not touched afterwards.
    const auto action = std::exchange(m_toastUndo, nullptr);
    dismissToast();
    if (action)
        co_await action();
}
