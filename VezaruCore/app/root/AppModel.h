#pragma once
#include "app/nav/AppState.h"
#include "app/common/AppToastOptions.h"
#include "app/common/DashStores.h"
#include "app/account/UpdatePrompt.h"
#include "app/nav/WindowSection.h"
#include "base/BrowserLaunch.h"
#include "base/WirePlatform.h"
#include "base/CancelToken.h"
#include "base/FileChooser.h"
#include "base/UrlOpener.h"
#include "decisions/CommitReport.h"
#include "decisions/EditRequest.h"
#include "decisions/TapGuard.h"
#include "devices/HapticEvent.h"
#include "devices/WidgetSnapshot.h"
#include "devices/WidgetSnapshotPublisher.h"
#include "goals/GoalMoment.h"
#include "app/nav/Route.h"
#include "home/HomeAvailability.h"
#include "net/APIClient.h"
#include "session/PersonTokenStore.h"
#include "session/SecretStore.h"
#include "session/Session.h"
#include "session/SessionStore.h"
#include "store/CacheGate.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class AccountArea;
class AuthService;
class ChatSession;
class ClientClock;
class Clock;
class ConversationArea;
class DisplaySettings;
class DraftsArea;
class GoalEdits;
class GoalMomentFeed;
class GoalsArea;
class GroupsModel;
class HomeArea;
class LaterOrder;
class LearningArea;
class ListSteadiness;
class MinuteTicker;
class OwnerAuth;
class PersonService;
class PollAlarm;
class QSettings;
class ReplyFileCache;
class SignInArea;
class SpeechEngine;
class UndoCoordinator;
class WindowAnnouncements;
struct GoalProgress;
struct GoalTask;
struct LocalLater;
struct MenuBarStatus;
struct SessionBundle;
struct Plan;
struct ThreadAttachment;
struct TrustPayload;

// The one state object of the user interface: navigation, toasts, the signed-in
// session with its stores, links and sign-out. Sign-in and the first run are
// the sign-in area's, which hands the root each new session.
// Screens read its properties and call its operations; nothing here needs a
// screen, so the whole client runs headless in tests. Every property notifies
// only when its value really changes. Main thread only.
//
// The operations are split by area over AppModel*.cpp files.
class AppModel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("app/account/AccountArea.h")
    Q_MOC_INCLUDE("app/conversation/ConversationArea.h")
    Q_MOC_INCLUDE("app/common/DisplaySettings.h")
    Q_MOC_INCLUDE("app/drafts/DraftsArea.h")
    Q_MOC_INCLUDE("app/goals/GoalsArea.h")
    Q_MOC_INCLUDE("app/home/HomeArea.h")
    Q_MOC_INCLUDE("app/learning/LearningArea.h")
    Q_MOC_INCLUDE("app/signin/SignInArea.h")
    Q_MOC_INCLUDE("devices/OwnerAuth.h")
    Q_MOC_INCLUDE("groups/GroupsModel.h")
    Q_MOC_INCLUDE("voice/SpeechEngine.h")
    Q_MOC_INCLUDE(<QSettings>)
    // ---- navigation
    // The home route as the home stack reads it: the pages pushed, and the top one.
    Q_PROPERTY(int routeDepth READ routeDepth NOTIFY routeChanged)
    Q_PROPERTY(AppNav::Place routeTopKind READ routeTopKind NOTIFY routeChanged)
    Q_PROPERTY(QString routeTopId READ routeTopId NOTIFY routeChanged)
    Q_PROPERTY(AppNav::Sheet sheetKind READ sheetKind NOTIFY sheetChanged)
    // The goal whose add-step or settings sheet is up; empty for any other sheet.
    Q_PROPERTY(QString sheetGoalId READ sheetGoalId NOTIFY sheetChanged)
    Q_PROPERTY(bool showAccount READ showAccount WRITE setShowAccount NOTIFY showAccountChanged)
    Q_PROPERTY(AppNav::Tab selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(QDateTime minute READ minute NOTIFY minuteChanged)
    // ---- session and lock
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    // ---- toasts
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QString toastUndoLabel READ toastUndoLabel NOTIFY toastChanged)
    Q_PROPERTY(bool toastArmed READ toastArmed NOTIFY toastArmedChanged)
    // ---- lock
    Q_PROPERTY(QString lockName READ lockName NOTIFY lockNameChanged)
    Q_PROPERTY(QString lockHint READ lockHint NOTIFY lockHintChanged)
    Q_PROPERTY(OwnerAuth *ownerAuth READ ownerAuth CONSTANT)
    // ---- groups
    Q_PROPERTY(GroupsModel *groups READ groups CONSTANT)
    // ---- areas the views read
    Q_PROPERTY(DraftsArea *drafts READ drafts CONSTANT)
    Q_PROPERTY(HomeArea *home READ home CONSTANT)
    Q_PROPERTY(ConversationArea *conversation READ conversation CONSTANT)
    Q_PROPERTY(GoalsArea *goalsArea READ goalsArea CONSTANT)
    Q_PROPERTY(SignInArea *signIn READ signInArea CONSTANT)
    Q_PROPERTY(LearningArea *learning READ learning CONSTANT)
    Q_PROPERTY(AccountArea *account READ account CONSTANT)
    Q_PROPERTY(SpeechEngine *speech READ speech CONSTANT)
    // The user defaults, where a group page keeps its own choices.
    Q_PROPERTY(QSettings *defaults READ defaults CONSTANT)
    // The text size, which the theme and the View menu read.
    Q_PROPERTY(DisplaySettings *display READ display CONSTANT)

public:
    // What the model is built from. Tests give their own secret store, clock,
    // settings file, cache folder and browser opener.
    struct Setup
    {
        QString platform = WirePlatform::desktop;
        QString deviceName;
        SecretStorePtr secrets;
        QUrl baseURL; // the service; empty: the built-in one
        Clock *clock = nullptr; // the system clock when none
        QSettings *defaults = nullptr; // user defaults (not owned); the app's own when none
        QString cacheDirectory; // snapshot folder; empty: the default one
        UrlOpener opener = openInDefaultBrowser;
        // Opens the browser sign-in's page and tells whether a browser took it;
        // none: the opener's own answer counts.
        BrowserLauncher launcher;
        std::shared_ptr<PersonService> personService; // none: the live one
        // The window lock: wanted at all, and the owner check that opens it
        // (not owned; none: the lock is never available).
        bool useLock = true;
        OwnerAuth *ownerAuth = nullptr;
        QString sharedContainer; // folder of the widget snapshot; empty: none is written
        std::function<double()> pollJitter; // none: uniform in [0, 0.5] s
        // Awaited before a sign-out ends the session; none: nothing to wait for.
        std::function<QCoro::Task<>(Session)> onWillSignOut;
        // Whether a main window is visible, not minimised and not covered; the
        // shell answers it. None: no window counts as shown.
        std::function<bool()> windowOnScreen;
        // The desktop's file chooser (not owned); none: every choice fails at once.
        FileChooser *fileChooser = nullptr;
    };
    explicit AppModel(Setup setup, QObject *parent = nullptr);
    ~AppModel() override;

    // The built-in service address.
    static QUrl defaultServerURL();
    // The model of this process, for the QML singleton; set by the shell.
    static AppModel *shared();
    static void setShared(AppModel *model);

    // The sign-in page's note after a start against another server than the session's.
    static inline const QString otherServerNotice
        = QStringLiteral("Vezaru now uses another server, so you were signed out. Sign in again to continue.");

    // ---- areas the views read: made with the model, kept for its life
    DraftsArea *drafts() const { return m_drafts; }
    HomeArea *home() const { return m_home; }
    ConversationArea *conversation() const { return m_conversation; }
    // The recogniser and the microphone that every composer's dictation uses.
    SpeechEngine *speech() const { return m_speech; }
    // Named apart from goals(), the goals store.
    GoalsArea *goalsArea() const { return m_goalsArea; }
    // QML's `signIn`: the e-mail request and the page's notice live there.
    SignInArea *signInArea() const { return m_signInArea; }
    LearningArea *learning() const { return m_learning; }
    AccountArea *account() const { return m_account; }
    DisplaySettings *display() const { return m_display; }

    // ---- construction facts
    QString platform() const { return m_platform; }
    QString deviceName() const { return m_deviceName; }
    // The shell learns the computer's name after construction; sign-ins send the latest.
    void setDeviceName(const QString &name) { m_deviceName = name; }
    QUrl baseURL() const { return m_baseURL; }
    // Hands a link to the system; callers check its scheme first.
    const UrlOpener &opener() const { return m_opener; }
    // Shows the file chooser; `done` runs later, only while `context` lives.
    // While one is open, another request is dropped.
    void chooseFile(const FileRequest &request, QObject *context, FileChooser::Done done);
    QUrl personBaseURL() const { return m_personBaseURL; }
    Clock *timeSource() const { return m_clock; }
    QSettings *defaults() const { return m_defaults; }
    const SessionStore &sessions() const { return m_sessions; }
    const PersonTokenStore &personTokens() const { return m_personTokens; }
    bool fakeBackend() const { return m_fakeBackend; }
    void setFakeBackend(bool on) { m_fakeBackend = on; }

    // ---- launch
    // The once-per-process start: restores a saved session or resumes a first
    // run, and re-sends the logouts still queued.
    QCoro::Task<> launch();
    // The retry of queued logouts that the launch started; done at once before a launch.
    OneShot<bool> pendingLogoutRetry() const { return m_logoutRetry; }

    // ---- navigation
    const QList<Route> &route() const { return m_route; }
    void setRoute(const QList<Route> &route);
    const std::optional<HomeSheet> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<HomeSheet> &sheet);
    AppNav::Sheet sheetKind() const { return m_sheet ? m_sheet->kind : AppNav::Sheet::None; }
    QString sheetGoalId() const;
    int routeDepth() const { return int(m_route.size()); }
    // Home, Chief, Goal or Group for those pages on top; None for an empty route and any other.
    AppNav::Place routeTopKind() const;
    QString routeTopId() const { return m_route.isEmpty() ? QString() : m_route.last().id(); }
    bool showAccount() const { return m_showAccount; }
    void setShowAccount(bool show);
    const std::optional<QString> &zoomSource() const { return m_zoomSource; }
    void setZoomSource(const std::optional<QString> &source);
    const std::optional<QString> &legacyGroupOpen() const { return m_legacyGroupOpen; }
    void setLegacyGroupOpen(const std::optional<QString> &id);
    bool homeAvailable() const { return m_homeAvailable; }
    void setHomeAvailable(bool available);
    // Whether homeAvailable is settled for this session: from the record of
    // an earlier launch or the first home read. Until then the window shows
    // neither layout, so one is never shown and then replaced.
    bool layoutKnown() const { return m_layoutKnown; }
    void setLayoutKnown(bool known);
    bool chiefFocus() const { return m_chiefFocus; }
    void setChiefFocus(bool focus);
    AppTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(AppTab tab);
    QDateTime minute() const { return m_minute; }
    void setMinute(const QDateTime &minute);

    // The section the window shows, and the move to another one (which closes
    // an open group page first).
    WindowSection windowSection() const;
    void chooseSection(WindowSection section);
    // Moves the home layout (or, for a group, the tab layout) to the route.
    void open(const Route &route);
    // The same for the views: the home screen, a group's page.
    Q_INVOKABLE void openHome();
    Q_INVOKABLE void openGroup(const QString &groupId);
    // Closes sheet and account view and opens the assistant's page.
    void openChief(const std::optional<QString> &prefill = std::nullopt, bool focus = false);
    // The first approval in the approvals store with this id.
    std::optional<Approval> approval(const QString &pid) const;
    // True while signed in and the window is open.
    bool canAct() const { return m_session.has_value() && !m_locked; }
    // The person's clock: the session's zone, else the calendar's, else the device's.
    ClientClock clock() const;

    // ---- session and stores
    const std::optional<Session> &session() const { return m_session; }
    bool signedIn() const { return m_session.has_value(); }
    QString assistantName() const { return m_session ? m_session->assistantNameOrDefault() : QString(); }
    bool locked() const { return m_locked; }
    void setLocked(bool locked);
    bool offlineCopy() const { return m_offlineCopy; }
    void setOfflineCopy(bool on);
    APIClient *api() const { return m_api.get(); }
    DashStores *stores() const { return m_stores.get(); }
    ApprovalsStore *approvals() const { return m_stores ? m_stores->approvals.get() : nullptr; }
    GoalsStore *goals() const { return m_stores ? m_stores->goals.get() : nullptr; }
    EventsStore *events() const { return m_stores ? m_stores->events.get() : nullptr; }
    ThreadStore *threadStore() const { return m_stores ? m_stores->thread.get() : nullptr; }
    DevicesStore *devices() const { return m_stores ? m_stores->devices.get() : nullptr; }
    // Only a platform with a home layout has the home store.
    HomeStore *crew() const { return m_stores && HomePlatforms::contains(m_platform) ? m_stores->crew.get() : nullptr; }
    // Made by the drafts area for each session.
    UndoCoordinator *undo() const;
    // The conversation area's chat (the home's area asks before that area is made).
    ChatSession *chat() const;

    // Sets the session and builds the signed-in services for it.
    void wireSession(const Session &session);
    void recordLastOpen();
    void refreshGroups();
    // Ends the signed-in state, leaving `notice` for the sign-in page.
    QCoro::Task<> resetAfterSignOut(std::optional<QString> notice);
    QCoro::Task<CommitReport> commitBeforeSignOut();
    std::optional<QString> signOutNotice(const std::optional<QString> &notice, const CommitReport &report) const;

    // ---- status surfaces
    // Made from the approvals, goals and home stores; none while signed out or before both loaded.
    std::optional<WidgetSnapshot> makeWidgetSnapshot() const;
    MenuBarStatus menuBarStatus(const QDateTime &now) const;
    // The status the home sidebar's footer shows: in the home layout it follows
    // the home payload, as the home page's own note does; else the menu-bar status.
    MenuBarStatus sidebarStatus(const QDateTime &now) const;
    // The trust page's payload; none while locked, signed out or on any failure.
    QCoro::Task<std::optional<TrustPayload>> loadTrust();

    // ---- refresh and steps
    QCoro::Task<> refresh();
    // Nothing on success, else the sentence to show.
    QCoro::Task<std::optional<QString>> addStep(QString goalId, QString title, QString day = {});

    // ---- toasts
    using ToastOptions = AppToastOptions;
    void showToast(const QString &text, ToastOptions options);
    void showToast(const QString &text) { showToast(text, ToastOptions()); }
    void dismissToast();
    QCoro::Task<> undoToast();
    Q_INVOKABLE void noteToastFrame(const QRectF &frame) { m_toastFrame = frame; }
    const std::optional<Toast> &toast() const { return m_toast; }
    void setToast(const std::optional<Toast> &toast);
    bool toastArmed() const { return m_toastArmed; }
    const std::optional<QString> &toastUndoTitle() const { return m_toastUndoTitle; }
    bool toastBandActive() const { return m_toastBandActive; }
    const TapGuard &tapGuard() const { return m_tapGuard; }
    TapGuard &tapGuard() { return m_tapGuard; }

    // ---- connect apps (the learning area keeps the panel)
    // After the first run, once per installation and person (never with the fake back end).
    void offerConnectApps();

    // ---- session start and end
    // Ends every sign-in that gave a seat: saves and wires the session. The
    // sign-in area hands its tokens over here.
    QCoro::Task<> finishSignIn(Session session, std::optional<QString> personToken);
    // None when this device was signed out (or nothing was done); else why not.
    QCoro::Task<std::optional<QString>> signOut(bool everywhere);
    bool isSigningOut() const { return m_isSigningOut; }
    // The launch step is reading the saved session: the shell shows no window
    // until it knows whether the sign-in page or the signed-in shell comes.
    bool launching() const { return m_launching; }

    // ---- links
    // True when the link was taken (acted on, kept or ignored on purpose).
    QCoro::Task<bool> handle(QUrl url);
    bool keepPendingJoin(const QUrl &url);
    std::optional<QString> takePendingJoin();
    void resumePendingJoin();
    // Takes a resumed join link in the model's place when set (the group's id).
    std::function<void(const QString &)> onPendingJoin;
    // The group a link asked for, held by the groups model until it can be opened.
    const std::optional<QString> &pendingGroupOpen() const;
    void setPendingGroupOpen(const std::optional<QString> &id);
    static inline const QString pendingJoinKey = QStringLiteral("vezaru.pendingJoin.v1");

    // ---- first greeting
    // The greeting's choice: sent in the conversation, or left in its composer.
    QCoro::Task<> sayFirst(std::optional<QString> message);

    // ---- update prompt
    void apply(const UpdatePrompt::Event &event);
    // The chip's choices, which reach the model through the account area.
    void startUpdateInstall();
    void dismissUpdate();
    void manualRefresh();
    const UpdatePrompt &updatePrompt() const { return m_updatePrompt; }

    // ---- lock and scene phases
    enum class ScenePhase { Background, Inactive, Active };
    Q_ENUM(ScenePhase)
    bool useLock() const { return m_useLock; }
    // True on the desktop, where scene phases change nothing.
    bool desktop() const { return m_platform == WirePlatform::desktop; }
    bool lockAvailable() const { return m_lockAvailable; }
    QString lockName() const { return m_lockName; }
    // Under the lock screen's buttons after a refused password where none was
    // ever accepted here; empty otherwise.
    QString lockHint() const { return m_lockHint; }
    static inline const QString lockRefusedHint
        = QStringLiteral("If no password of yours works on this computer, sign out. Signing in again opens "
                         "Vezaru without asking for a password here.");
    bool unlocking() const { return m_unlocking; }
    bool autoUnlockArmed() const { return m_autoUnlockArmed; }
    bool isForeground() const { return m_isForeground; }
    OwnerAuth *ownerAuth() const;
    // Asks the owner check whether it can run here; sets lockAvailable and lockName.
    QCoro::Task<> refreshLockAvailability();
    // Closes the lock when it applies (sleep, screen locked, window closed).
    QCoro::Task<> lock();
    // Asks for the owner check and opens the lock on success.
    QCoro::Task<> unlock();
    // The automatic prompt: once per locking.
    QCoro::Task<> requestUnlock();
    // The lock screen's way out that keeps everything closed: signs this
    // device out (decisions in their undo window are sent first and reported).
    QCoro::Task<> signOutFromLock();
    QCoro::Task<> scenePhaseChanged(ScenePhase phase);
    // Fire-and-forget forms for the shell and the views.
    Q_INVOKABLE void lockWindow();
    Q_INVOKABLE void unlockWindow();
    Q_INVOKABLE void signOutFromLockWindow();
    Q_INVOKABLE void requestUnlockPrompt();
    void changeScenePhase(AppModel::ScenePhase phase);
    // A draft to open once the window is unlocked or active again.
    bool editOnOpen() const { return m_editOnOpen; }
    void setEditOnOpen(bool on) { m_editOnOpen = on; }
    static inline const QString unlockReason = QStringLiteral("open your Zurur iv Adoze");
    static inline const QString unlockCancelTitle = QStringLiteral("Not now");

    // ---- taps and list settling
    void noteListLayout(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows, int context);
    void noteListContext(const QString &list, const QUuid &view, int context);
    void listAppeared(const QString &list, const QUuid &view);
    void listHidden(const QString &list, const QUuid &view);
    void holdTaps(double seconds);
    void beginListSettling();
    bool isTapHeld(TapGuard::Verb verb, const std::optional<QRectF> &frame) const;
    // Runs the action, or drops the tap and shows the nudge.
    void guardTap(TapGuard::Verb verb, const QString &key, const std::function<void()> &action);
    void holdBackTap(const QString &key);
    bool listSettling() const { return m_listSettling; }
    const std::optional<Nudge> &nudge() const { return m_nudge; }
    void setNudge(const std::optional<Nudge> &nudge);
    // View forms: the verb by its raw value; allowTap answers whether to run the action.
    bool tapHeld(const QString &verb, const QRectF &frame) const;
    bool allowTap(const QString &verb, const QString &key);
    // The toast's own Undo control.
    Q_INVOKABLE void tapToastUndo();
    // True on the platforms that have the home layout.
    bool isHomePlatform() const;

    // ---- the undo command
    // The menu's Undo item (its title is the drafts area's).
    QCoro::Task<> undoLastDecision();

    // ---- sign-out and reset
    // The ids in the undo window and in flight, named by their drafts' headlines.
    QCoro::Task<CommitReport> flushForSignOut() { return commitBeforeSignOut(); }
    // The service rejected the session's token.
    void signedOutRemotely();
    void finishAccountDeletion();
    QCoro::Task<> adoptSession(Session session, std::optional<Session> replaced);
    QCoro::Task<> signOutIfSignedIn();
    // Whether the current session's cache files may still be written.
    const CacheGate &cacheGate() const { return m_cacheGate; }
    // Reply files of the current session (refuses writes once it ended).
    ReplyFileCache replyFiles() const;
    // Steps of other areas run by every reset, after the model's own fields are cleared.
    void addResetStep(std::function<void()> step) { m_resetSteps.push_back(std::move(step)); }
    // ---- goal actions
    // Step edits: shown at once, saved in order, undoable from the toast.
    // True when saved or its outcome is unknown; false when not saved or not done.
    QCoro::Task<bool> setStepStatus(Plan plan, GoalTask step, QString status, bool announce,
                                    std::optional<QString> line = std::nullopt);
    QCoro::Task<> moveStep(Plan plan, GoalTask step, QString day, std::optional<QString> text = std::nullopt);
    // The goal's progress from the held plan, over the home goal's own.
    GoalProgress goalProgress(const QString &goalId) const;
    QCoro::Task<> refreshHome();
    GoalEdits *goalEdits() const;
    const std::optional<QString> &justKept() const { return m_justKept; }
    void setJustKept(const std::optional<QString> &goalId);
    const std::optional<GoalMoment> &moment() const { return m_moment; }
    void setMoment(const std::optional<GoalMoment> &moment);
    const std::optional<HapticEvent> &haptic() const { return m_haptic; }
    void playHaptic(HapticWord word);

    // Reply files: the local copy when one of the right size is on disk.
    std::optional<QUrl> localReplyFile(const ThreadAttachment &file) const;
    QCoro::Task<APIResult<QUrl>> downloadReplyFile(ThreadAttachment file);

    bool celebrationsOn() const;
    // ---- drafts and edit requests
    // A draft handed over from a watch; `sent` in seconds since 1970.
    void receiveEditRequest(const QString &pid, std::optional<double> sent, bool open, const QDateTime &now);
    void openEditRequest(const QString &pid);
    void resumeEditRequest();
    // Asked by a draft's card when it comes on screen: open the editor at once?
    bool consumeEditRequest(const QString &pid, const QDateTime &now);
    bool consumeEditRequest(const QString &pid);
    void requestEdit(const QString &pid);
    const std::optional<EditRequest> &editRequest() const { return m_editRequest; }
    void setEditRequest(const std::optional<EditRequest> &request);
    // Whether the window is the active one; the shell reports it.
    void setForeground(bool foreground) { m_isForeground = foreground; }
    static constexpr double editRequestLifetime = 600; // seconds

    // ---- goal lookups
    void talk(const std::optional<QString> &prefill = std::nullopt);
    void openGoal(const QString &goalId, bool zoom);
    void openNewGoal();
    std::optional<HomeGoal> crewGoal(const QString &goalId) const;
    std::optional<Plan> goalPlan(const QString &goalId) const;
    bool approvalsConfirmed() const;

    // ---- later list (kept by the home area)
    QList<HomeItem> laterItems() const;
    void putOff(const HomeItem &item);
    const LocalLater &later() const;

    // ---- groups
    GroupsModel *groups() const { return m_groups; }
    // Opens the group a link asked for once signed in, unlocked and on the home layout.
    void openPendingGroup();
    // The system time zone changed; the shell reports it.
    void timeZoneChanged();

    // ---- widget snapshot
    void publishWidgetSnapshot(const WidgetSnapshot &snapshot, bool force = false);
    // Writes a snapshot made elsewhere when it is this session's and newer than the stored one.
    bool storeWidgetSnapshot(const WidgetSnapshot &snapshot, const QString &client);
    // Brings the snapshot up to date without any screen.
    QCoro::Task<> refreshForWidgets();
    const std::optional<WidgetSnapshot> &lastSnapshot() const { return m_widgets.lastSnapshot(); }
    QString widgetSnapshotPath() const { return m_widgets.filePath(); }

    // ---- last open and visits
    void recordLastOpen(const QDateTime &now);
    int doneThisVisit() const { return m_doneThisVisit; }
    void setDoneThisVisit(int done);
    bool cancelledThisVisit() const { return m_cancelledThisVisit; }
    void setCancelledThisVisit(bool cancelled);
    const std::optional<HomeAway> &visitAway() const { return m_visitAway; }
    void setVisitAway(const std::optional<HomeAway> &away);
    bool firstOpenToday() const { return m_firstOpenToday; }
    static constexpr double awaySummaryAfter = 259200; // three days, in seconds
    // ---- launch, session wiring, poll loops and the minute tick
    // One pass of a poll loop: whether it worked, and the wait before the next.
    struct PollPass
    {
        bool ok = true;
        double wait = 0;
    };
    using PollStep = QCoro::Task<PollPass> (AppModel::*)();
    static constexpr double approvalsEvery = 15, approvalsBusyEvery = 4, goalsEvery = 20, eventsEvery = 60,
                            homeEvery = 15;
    // How far ahead a committed decision rings the approvals loop.
    static constexpr double committedRing = 2.5;

    // Called by the shell once launching finished: the launch step, then the
    // loops and a full refresh when a session was restored.
    QCoro::Task<> start();
    bool started() const { return m_started; }
    void startPolling();
    void stopPolling();
    bool isPolling() const { return !m_pollTasks.empty(); }
    int pollLoopCount() const { return int(m_pollTasks.size()); }
    // Passes of the loops and the follower under way right now (tests wait for none).
    int pollPassesRunning() const;
    // Runs until `cancel` fires: the step, then its wait (or a backed-off one after a failure).
    QCoro::Task<> pollLoop(double every, QPointer<PollAlarm> alarm, PollStep step, CancelToken cancel);
    QCoro::Task<PollPass> pollApprovals();
    QCoro::Task<PollPass> pollGoals();
    QCoro::Task<PollPass> pollEvents();
    QCoro::Task<PollPass> pollCrew();
    // The conversation area follows the conversation; the home's talk bar asks it too.
    void followThread();
    void stopFollowingThread();
    bool followingThread() const;
    std::optional<CancelToken> threadFollower() const;
    PollAlarm *approvalsAlarm() const { return m_approvalsAlarm; }
    QCoro::Task<> loadWhoami();
    // One home read, then the layout check on its answer.
    static QCoro::Task<bool> readHome(QPointer<AppModel> self, HomeStore *home);
    void checkHomeAvailability();
    const HomeAvailability &availability() const { return m_availability; }
    void startMinuteTicker();
    bool minuteTickerRunning() const;
    // Whether a main window is on screen (the setup's answer; none: no).
    bool mainWindowOnScreen() const { return m_windowOnScreen && m_windowOnScreen(); }
    // The undo coordinator told of a decision sent to the service.
    void decisionCommitted(const QString &draftId);
    bool hasPendingUndo() const;
    QCoro::Task<CommitReport> flushDecisions();
    QString decisionHeadline(const QString &draftId) const;
    // The server that issued the session: its recorded address when that is
    // https or a local test server; none when it records no usable one.
    std::optional<QUrl> serverFor(const Session &session) const;
    // The session was issued by the server this model talks to, the only one
    // its token is ever sent to.
    bool issuedHere(const Session &session) const;
    // A saved session of another server is signed out at launch, as a sign-out here is.
    QCoro::Task<> dropForeignSession(Session session);
    // "offline-viewer" beside the snapshot folder.
    QString offlineViewerDirectory() const;

Q_SIGNALS:
    // ---- told to the host
    // The session was set or ended (none), as the host should know it.
    void sessionChangedTo(const std::optional<Session> &session);
    // The service ended the session; told before the sign-out resets the model.
    void signedOutRemotelyFrom(const Session &session);
    // A quiet check for a new version of the application is wanted.
    void appUpdateCheckRequested();
    // The person asked to install the update on offer.
    void updateInstallRequested();
    // A widget snapshot was written to the shared folder.
    void snapshotWritten(const WidgetSnapshot &snapshot);
    // ---- lock and scene phases
    void lockAvailableChanged();
    void lockNameChanged();
    void lockHintChanged();
    void unlockingChanged();
    // ---- taps and list settling
    void listSettlingChanged();
    void nudgeChanged();
    // An accessibility announcement to post.
    void announce(const QString &text);
    // ---- sign-out and reset
    // The reset after a sign-out has cleared the model; listeners drop their per-person state.
    void personStateReset();

    void routeChanged();
    void sheetChanged();
    void showAccountChanged();
    void zoomSourceChanged();
    void legacyGroupOpenChanged();
    void homeAvailableChanged();
    void layoutKnownChanged();
    void chiefFocusChanged();
    void selectedTabChanged();
    void minuteChanged();
    void sessionChanged();
    void storesChanged();
    void lockedChanged();
    void canActChanged();
    void offlineCopyChanged();
    void toastChanged();
    void toastArmedChanged();
    void toastUndoTitleChanged();
    void toastBandActiveChanged();
    void isSigningOutChanged();
    void launchingChanged();
    // A start's first reads are queued; their sends leave on the next turn of
    // the event loop, ahead of anything queued from here on.
    void firstReadsQueued();
    void pendingGroupOpenChanged();
    void updatePromptChanged();
    // ---- goal actions
    void justKeptChanged();
    void momentChanged();
    void hapticChanged();
    // ---- drafts and edit requests
    void editRequestChanged();
    // A new edit request, told before it is stored: the views that take the
    // request (QML handlers run before C++ slots) must not hide it from a page
    // that only scrolls to its draft.
    void editRequestArrived(const QString &pid);
    // ---- later list
    void laterChanged();
    // ---- last open and visits
    void doneThisVisitChanged();
    void cancelledThisVisitChanged();
    void visitAwayChanged();
    void firstOpenTodayChanged();
    // ---- launch, session wiring, poll loops and the minute tick
    // A widget snapshot is due: publish it (not forced unless `force`).
    void widgetSnapshotDue(const WidgetSnapshot &snapshot, bool force);

private:
    // Stores `value` and emits `changed` only when it differs. An equal value
    // is still stored: some types compare by identity only (a toast by its id),
    // and their other fields must not be lost.
    template <typename T> bool assign(T &field, const T &value, void (AppModel::*changed)())
    {
        const bool same = field == value;
        field = value;
        if (same)
            return false;
        Q_EMIT(this->*changed)();
        return true;
    }
    void setSession(const std::optional<Session> &session);
    void setIsSigningOut(bool on);
    void setToastArmed(bool armed);
    void setToastUndoTitle(const std::optional<QString> &title);
    void setToastBandActive(bool active);
    void setUpdatePrompt(const UpdatePrompt &prompt);
    APIClient::Options clientOptions() const;
    AuthService authService() const;

    // Tasks that outlive a call hold the model weakly.
    static QCoro::Task<> runToastTimer(QPointer<AppModel> self, QUuid id, CancelToken cancel);
    static QCoro::Task<> runBandTimer(QPointer<AppModel> self, CancelToken cancel, double seconds);
    static QCoro::Task<> runConnectPoll(QPointer<AppModel> self, QString provider, CancelToken cancel);
    static QCoro::Task<> runConnectRefresh(QPointer<AppModel> self);
    static QCoro::Task<> runManualRefresh(QPointer<AppModel> self);
    static QCoro::Task<> runLogout(Session session, SessionStore store, APIClient::Options options);
    static QCoro::Task<> runLogoutRetry(SessionStore store, APIClient::Options options, OneShot<bool> done);

    // ---- lock and scene phases
    void setLockAvailable(bool available);
    void setLockName(const QString &name);
    void setLockHint(const QString &hint);
    void setUnlocking(bool on);
    void openPendingEdit();
    static QCoro::Task<> runLockFlush(QPointer<UndoCoordinator> undo);
    // ---- taps and list settling
    void setListSettling(bool on);
    static QCoro::Task<> runSettle(QPointer<AppModel> self, CancelToken cancel, qint64 deadline);
    static QCoro::Task<> runNudgeTimer(QPointer<AppModel> self, Nudge nudge, CancelToken cancel);
    // ---- the undo command
    static QCoro::Task<> runUndoCommand(QPointer<AppModel> self);
    // ---- sign-out and reset
    void clearPersonState();
    QString replyFilesDirectory() const;
    void clearCacheFolders();

    // View forms of the properties.
    bool hasToast() const { return m_toast.has_value(); }
    QString toastText() const { return m_toast ? m_toast->text : QString(); }
    QString toastUndoLabel() const { return m_toast ? m_toast->undoLabel.value_or(QString()) : QString(); }
    QString toastTone() const { return m_toast ? Toast::toneWord(m_toast->tone) : QString(); }

    // Fixed at construction.
    const QString m_platform;
    QString m_deviceName;
    const QUrl m_baseURL;
    const QUrl m_personBaseURL;
    Clock *const m_clock;
    QSettings *m_defaults;
    const SecretStorePtr m_secrets;
    const SessionStore m_sessions;
    const PersonTokenStore m_personTokens;
    const QString m_cacheDirectory;
    const UrlOpener m_opener;
    const BrowserLauncher m_launcher;
    std::shared_ptr<PersonService> m_personService;
    bool m_fakeBackend = false;
    bool m_started = false;
    bool m_launching = false;
    // While the stores take their snapshots one after another, the widget
    // snapshot is published once, after the last.
    bool m_holdingPublish = false;
    std::optional<bool> m_heldPublish; // forced or not
    OneShot<bool> m_logoutRetry;

    // Navigation.
    QList<Route> m_route;
    std::optional<HomeSheet> m_sheet;
    bool m_showAccount = false;
    std::optional<QString> m_zoomSource;
    std::optional<QString> m_legacyGroupOpen;
    bool m_homeAvailable = false;
    bool m_layoutKnown = false;
    bool m_chiefFocus = false;
    AppTab m_selectedTab = AppTab::Today;
    QDateTime m_minute;

    // Session.
    std::optional<Session> m_session;
    bool m_locked = false;
    bool m_offlineCopy = false;
    std::unique_ptr<APIClient> m_api;
    std::unique_ptr<DashStores> m_stores;

    // Toasts.
    std::optional<Toast> m_toast;
    bool m_toastArmed = true;
    std::optional<QString> m_toastUndoTitle;
    bool m_toastBandActive = false;
    std::function<QCoro::Task<>()> m_toastUndo;
    std::optional<CancelToken> m_toastTask;
    std::optional<CancelToken> m_bandTask;
    std::optional<QRectF> m_toastFrame;
    TapGuard m_tapGuard;

    // Sign-out.
    bool m_isSigningOut = false;

    UpdatePrompt m_updatePrompt;

    // ---- lock and scene phases
    bool m_useLock = true;
    QPointer<OwnerAuth> m_ownerAuth;
    bool m_lockAvailable = false;
    QString m_lockName = QStringLiteral("your password");
    QString m_lockHint;
    bool m_unlocking = false;
    bool m_autoUnlockArmed = true;
    bool m_isForeground = true; // the shell reports changes
    bool m_editOnOpen = false;
    // ---- taps and list settling
    bool m_listSettling = false;
    std::optional<CancelToken> m_settleTask;
    std::optional<Nudge> m_nudge;
    std::optional<CancelToken> m_nudgeTask;
    // ---- sign-out and reset
    CacheGate m_cacheGate;
    std::vector<std::function<void()>> m_resetSteps;
    // ---- goal actions
    // The model is alive and still on the session whose client `api` was when a call began.
    static bool sameClient(const QPointer<AppModel> &self, const QPointer<APIClient> &api)
    {
        return self && api && self->m_api.get() == api.data();
    }
    std::optional<QString> m_justKept;
    std::optional<GoalMoment> m_moment;
    std::optional<HapticEvent> m_haptic;
    // ---- drafts and edit requests
    std::optional<EditRequest> m_editRequest;

    // ---- areas the views read
    void makeAreas();
    void makeSignInArea();
    // What the areas are handed for the session just wired.
    SessionBundle sessionBundle();
    LaterOrder *m_laterOrder = nullptr; // today's items in the person's order, read by the drafts and the home
    DraftsArea *m_drafts = nullptr;
    SpeechEngine *m_speech = nullptr;
    HomeArea *m_home = nullptr;
    ConversationArea *m_conversation = nullptr;
    GoalsArea *m_goalsArea = nullptr;
    SignInArea *m_signInArea = nullptr;
    LearningArea *m_learning = nullptr;
    AccountArea *m_account = nullptr;
    DisplaySettings *m_display = nullptr;
    // What the shared controls read of the window, handed to them in setShared.
    void makeWindowFloor();
    WindowAnnouncements *m_announcements = nullptr;
    ListSteadiness *m_steadiness = nullptr;
    GoalMomentFeed *m_momentFeed = nullptr;

    // ---- groups
    void makeGroupsModel();
    static QCoro::Task<> runTimeZoneReport(QPointer<GroupsModel> groups);
    static QCoro::Task<> runLoadGroupsToken(QPointer<AppModel> self, QString client);
    GroupsModel *m_groups = nullptr;
    std::optional<QString> m_groupsToken; // the person token, read for the team calls
    // Counts the token reads: only the latest one may set the token.
    int m_groupsTokenReads = 0;

    // ---- widget snapshot
    void wireWidgetCallbacks();
    void publishFromStores(bool force = false);
    void releaseHeldPublish();
    WidgetSnapshotPublisher m_widgets;

    // ---- last open and visits
    void takeAwaySummary(const HomePayload &payload);
    int m_doneThisVisit = 0;
    bool m_cancelledThisVisit = false;
    std::optional<HomeAway> m_visitAway;
    bool m_firstOpenToday = false;
    // ---- launch, session wiring, poll loops and the minute tick
    // Ends what belongs to the session in use: loops, follower, cache writes.
    void dropSessionServices();
    void installStoreCallbacks();
    // An answer of the service that the session's token is no longer valid
    // (any store, a goal's thread included).
    void sessionRejected();
    double pollJitter() const;
    static QCoro::Task<> runPollLoop(QPointer<AppModel> self, double every, QPointer<PollAlarm> alarm, PollStep step,
                                     CancelToken cancel);
    static QCoro::Task<> runRefresh(QPointer<AppModel> self);
    // Whether wiring a session decodes the stores' snapshots at once or only
    // reads their files, for the start to decode once the first reads are out.
    enum class Snapshots { decoded, readOnly };
    QCoro::Task<> launch(Snapshots snapshots);
    void wireSession(const Session &session, Snapshots snapshots);
    void decodeSnapshots();

    std::function<double()> m_jitter;
    std::function<QCoro::Task<>(Session)> m_onWillSignOut;
    std::function<bool()> m_windowOnScreen;
    FileChooser *m_fileChooser = nullptr;
    bool m_choosingFile = false;
    PollAlarm *m_approvalsAlarm = nullptr;
    MinuteTicker *m_minuteTicker = nullptr;
    std::vector<CancelToken> m_pollTasks;
    int m_passesRunning = 0;
    HomeAvailability m_availability;
};
