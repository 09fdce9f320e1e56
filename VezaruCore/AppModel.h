#pragma once
#include "APIClient.h"
#include "AppState.h"
#include "AppleNameCache.h"
#include "AppleSignIn.h"
#include "AuthService.h"
#include "BrowserSignIn.h"
#include "CancelToken.h"
#include "ChatSession.h"
#include "Clock.h"
#include "ClientClock.h"
#include "CommitReport.h"
#include "CacheGate.h"
#include "HomeAvailability.h"
#include "ConnectApps.h"
#include "DashStores.h"
#include "FirstRunStage.h"
#include "MenuBarStatus.h"
#include "Push.h"
#include "PushCoordinator.h"
#include "TrustPayload.h"
#include "WidgetSnapshot.h"
#include "GoalRoute.h"
#include "NativeSignIn.h"
#include "PersonService.h"
#include "PersonTokenStore.h"
#include "SeatPoller.h"
#include "SeatStarter.h"
#include "SecretStore.h"
#include "Session.h"
#include "SessionStore.h"
#include "SignInLink.h"
#include "SignInOutcome.h"
#include "SignOut.h"
#include "TapGuard.h"
#include "UpdatePrompt.h"
#include "UrlOpener.h"
#include "WebAuthSession.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QSettings;
class MinuteTicker;
class PollAlarm;
class UndoCoordinator;


// How a toast looks and what its undo runs.
struct AppToastOptions {
    std::optional<QString> undoLabel; // kept only with an undo action
    QString undoName;                 // names the action in the menu's Undo title
    bool menuUndo = true;             // false keeps the menu's Undo out of this toast
    Toast::Tone tone = Toast::Tone::Info;
    std::function<QCoro::Task<>()> undo;
};

// The one state object of the user interface: navigation, toasts, the signed-in
// session with its stores, and every sign-in, sign-out, link and first-run flow.
// Screens read its properties and call its operations; nothing here needs a
// screen, so the whole client runs headless in tests. Every property notifies
// only when its value really changes. Main thread only.
//
// The operations are split by area over AppModel*.cpp files.
class AppModel : public QObject
{
    Q_OBJECT
    // ---- navigation
    Q_PROPERTY(QVariantList route READ routeForView NOTIFY routeChanged)
    Q_PROPERTY(QString sheet READ sheetId NOTIFY sheetChanged)
    Q_PROPERTY(bool showAccount READ showAccount WRITE setShowAccount NOTIFY showAccountChanged)
    Q_PROPERTY(QString movingStep READ movingStepId NOTIFY movingStepChanged)
    Q_PROPERTY(QString zoomSource READ zoomSourceForView NOTIFY zoomSourceChanged)
    Q_PROPERTY(QString legacyGroupOpen READ legacyGroupOpenForView NOTIFY legacyGroupOpenChanged)
    Q_PROPERTY(bool homeAvailable READ homeAvailable NOTIFY homeAvailableChanged)
    Q_PROPERTY(bool chiefFocus READ chiefFocus WRITE setChiefFocus NOTIFY chiefFocusChanged)
    Q_PROPERTY(QString selectedTab READ selectedTabWord WRITE selectTabWord NOTIFY selectedTabChanged)
    Q_PROPERTY(QString chatPrefill READ chatPrefillForView NOTIFY chatPrefillChanged)
    Q_PROPERTY(bool hasChatPrefill READ hasChatPrefill NOTIFY chatPrefillChanged)
    Q_PROPERTY(QDateTime minute READ minute NOTIFY minuteChanged)
    // ---- session and lock
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY sessionChanged)
    Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)
    Q_PROPERTY(bool canAct READ canAct NOTIFY canActChanged)
    Q_PROPERTY(bool offlineCopy READ offlineCopy NOTIFY offlineCopyChanged)
    // ---- toasts
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QString toastUndoLabel READ toastUndoLabel NOTIFY toastChanged)
    Q_PROPERTY(QString toastTone READ toastTone NOTIFY toastChanged)
    Q_PROPERTY(bool toastArmed READ toastArmed NOTIFY toastArmedChanged)
    Q_PROPERTY(QString toastUndoTitle READ toastUndoTitleForView NOTIFY toastUndoTitleChanged)
    Q_PROPERTY(bool toastBandActive READ toastBandActive NOTIFY toastBandActiveChanged)
    // ---- connect apps
    Q_PROPERTY(bool showConnectApps READ showConnectApps NOTIFY showConnectAppsChanged)
    Q_PROPERTY(QString connectSearch READ connectSearch WRITE setConnectSearch NOTIFY connectSearchChanged)
    Q_PROPERTY(QString connectWaiting READ connectWaitingForView NOTIFY connectWaitingChanged)
    Q_PROPERTY(QString connectMessage READ connectMessageForView NOTIFY connectMessageChanged)
    Q_PROPERTY(int connectRevision READ connectRevision NOTIFY connectStatesChanged)
    // ---- sign-in
    Q_PROPERTY(QString signInState READ signInWord NOTIFY signInChanged)
    Q_PROPERTY(QString signInText READ signInText NOTIFY signInChanged)
    Q_PROPERTY(QString signInNotice READ signInNoticeForView NOTIFY signInNoticeChanged)
    Q_PROPERTY(bool isSigningOut READ isSigningOut NOTIFY isSigningOutChanged)
    Q_PROPERTY(bool isRedeeming READ isRedeeming NOTIFY isRedeemingChanged)
    Q_PROPERTY(bool hasHeldSignInLink READ hasHeldSignInLink NOTIFY heldSignInLinkChanged)
    Q_PROPERTY(QString browserSignIn READ browserSignInWord NOTIFY browserSignInChanged)
    Q_PROPERTY(QUrl browserSignInUrl READ browserSignInUrl NOTIFY browserSignInChanged)
    // ---- first run
    Q_PROPERTY(QString firstRunStage READ firstRunWord NOTIFY firstRunChanged)
    Q_PROPERTY(int firstRunIntro READ firstRunIntro NOTIFY firstRunChanged)
    Q_PROPERTY(QString firstRunText READ firstRunText NOTIFY firstRunChanged)
    Q_PROPERTY(bool firstGreetingPending READ firstGreetingPending NOTIFY firstGreetingPendingChanged)
    // ---- update prompt
    Q_PROPERTY(QString updatePrompt READ updatePromptWord NOTIFY updatePromptChanged)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY updatePromptChanged)

public:
    // What the model is built from. Tests give their own secret store, clock,
    // settings file, cache folder and browser opener.
    struct Setup {
        QString platform = QStringLiteral("macos");
        QString deviceName;
        SecretStorePtr secrets;
        QUrl baseURL;                    // the service; empty: the built-in one
        Clock *clock = nullptr;          // the system clock when none
        QSettings *defaults = nullptr;   // user defaults (not owned); the app's own when none
        QString cacheDirectory;          // snapshot folder; empty: the default one
        UrlOpener opener = openInDefaultBrowser;
        std::shared_ptr<PersonService> personService; // none: the live one
        std::function<double()> pollJitter;           // none: uniform in [0, 0.5] s
    };
    // Runs a browser trip for a start page and answers the callback URL (or why there is none).
    using Authenticate = std::function<OneShot<WebAuthSession::Result>(const QUrl &)>;

    explicit AppModel(Setup setup, QObject *parent = nullptr);
    ~AppModel() override;

    // The built-in service address.
    static QUrl defaultServerURL();
    // The model of this process, for the QML singleton; set by the shell.
    static AppModel *shared();
    static void setShared(AppModel *model);

    // ---- construction facts
    QString platform() const { return m_platform; }
    QString deviceName() const { return m_deviceName; }
    // The shell learns the computer's name after construction; sign-ins send the latest.
    void setDeviceName(const QString &name) { m_deviceName = name; }
    QUrl baseURL() const { return m_baseURL; }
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
    const QList<GoalRoute> &route() const { return m_route; }
    void setRoute(const QList<GoalRoute> &route);
    const std::optional<HomeSheet> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<HomeSheet> &sheet);
    bool showAccount() const { return m_showAccount; }
    void setShowAccount(bool show);
    const std::optional<StepRef> &movingStep() const { return m_movingStep; }
    void setMovingStep(const std::optional<StepRef> &step);
    const std::optional<QString> &zoomSource() const { return m_zoomSource; }
    void setZoomSource(const std::optional<QString> &source);
    const std::optional<QString> &legacyGroupOpen() const { return m_legacyGroupOpen; }
    void setLegacyGroupOpen(const std::optional<QString> &id);
    bool homeAvailable() const { return m_homeAvailable; }
    void setHomeAvailable(bool available);
    bool chiefFocus() const { return m_chiefFocus; }
    void setChiefFocus(bool focus);
    AppTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(AppTab tab);
    const std::optional<QString> &chatPrefill() const { return m_chatPrefill; }
    void setChatPrefill(const std::optional<QString> &text);
    QDateTime minute() const { return m_minute; }
    void setMinute(const QDateTime &minute);

    // Moves the home layout (or, for a group, the tab layout) to the route.
    void open(const GoalRoute &route);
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
    QString assistantName() const { return m_session ? m_session->assistantName() : QString(); }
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
    CrewStore *crew() const
    {
        return m_stores && HomePlatforms::contains(m_platform) ? m_stores->crew.get() : nullptr;
    }
    UndoCoordinator *undo() const { return m_undo.get(); }
    ChatSession *chat() const { return m_chat.get(); }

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
    // The trust page's payload; none while locked, signed out or on any failure.
    QCoro::Task<std::optional<TrustPayload>> loadTrust();
    // This device's push state at the service, from a confirmed devices list.
    std::optional<PushServerFact> pushServerFact() const;
    // Hands that state to the push coordinator; this application has none.
    void syncPushRegistration();
    PushCoordinator *push() const { return m_push.data(); }
    // Told of every change of the devices list, before the push hand-over.
    std::function<void()> onDevicesChange;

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
    void noteToastFrame(const QRectF &frame) { m_toastFrame = frame; }
    const std::optional<Toast> &toast() const { return m_toast; }
    void setToast(const std::optional<Toast> &toast);
    bool toastArmed() const { return m_toastArmed; }
    const std::optional<QString> &toastUndoTitle() const { return m_toastUndoTitle; }
    bool toastBandActive() const { return m_toastBandActive; }
    const TapGuard &tapGuard() const { return m_tapGuard; }
    TapGuard &tapGuard() { return m_tapGuard; }

    // ---- connect apps
    Q_INVOKABLE void openConnectApps();
    QCoro::Task<> refreshConnections();
    Q_INVOKABLE void markConnectSeen();
    void offerConnectApps();
    QCoro::Task<std::optional<QUrl>> connect(QString provider);
    void startConnectPoll(const QString &provider);
    bool showConnectApps() const { return m_showConnectApps; }
    const ConnectStates &connectStates() const { return m_connectStates; }
    const std::optional<QStringList> &connectable() const { return m_connectable; }
    QString connectSearch() const { return m_connectSearch; }
    void setConnectSearch(const QString &text);
    const std::optional<QString> &connectWaiting() const { return m_connectWaiting; }
    const std::optional<QString> &connectMessage() const { return m_connectMessage; }
    int connectRevision() const { return m_connectRevision; }
    static inline const QString connectSeenPrefix = QStringLiteral("vezaru.connectSeen.v1.");

    // ---- sign-in
    QCoro::Task<> signInWithApple(AppleSignIn::Credential credential, QString rawNonce);
    void appleSignInError(AppleSignIn::Failure failure);
    QCoro::Task<> signInWithGoogle(Authenticate authenticate = {});
    QCoro::Task<> signInWithPassword(QString email, QString password);
    QCoro::Task<> emailSignInLink(QString email);
    static QString signInErrorText(const APIError &error, const QString &provider);
    // Ends every sign-in that gave a seat: saves and wires the session.
    QCoro::Task<> finishSignIn(Session session, std::optional<QString> personToken);
    // None when this device was signed out (or nothing was done); else why not.
    QCoro::Task<std::optional<QString>> signOut(bool everywhere);
    const SignInState &signIn() const { return m_signIn; }
    void setSignIn(const SignInState &state);
    const std::optional<QString> &signInNotice() const { return m_signInNotice; }
    void setSignInNotice(const std::optional<QString> &notice);
    bool isSigningOut() const { return m_isSigningOut; }
    bool isRedeeming() const { return m_isRedeeming; }
    // The trip a Google sign-in takes when the caller gives none.
    WebAuthSession *webAuth() const { return m_webAuth; }
    // Host hooks.
    std::function<void(const std::optional<Session> &)> onSessionChange;
    std::function<QCoro::Task<>(Session)> onWillSignOut;

    // ---- links
    // True when the link was taken (acted on, kept or ignored on purpose).
    QCoro::Task<bool> handle(QUrl url);
    // A sign-in link that arrived while signed in or locked, kept for the person's yes.
    bool hasHeldSignInLink() const { return m_heldSignInLink.has_value(); }
    Q_INVOKABLE QString heldSignInLinkQuestion() const;
    // The person agreed: the held link is redeemed (after they unlocked, when locked).
    QCoro::Task<> confirmHeldSignInLink();
    Q_INVOKABLE void dropHeldSignInLink();
    bool keepPendingJoin(const QUrl &url);
    std::optional<QString> takePendingJoin();
    void resumePendingJoin();
    std::function<void(const QString &)> onPendingJoin;
    // The group the groups model should open at its next refresh.
    const std::optional<QString> &pendingGroupOpen() const { return m_pendingGroupOpen; }
    void setPendingGroupOpen(const std::optional<QString> &id);
    static inline const QString pendingJoinKey = QStringLiteral("vezaru.pendingJoin.v1");

    // ---- first greeting
    void restoreFirstGreetingPending();
    QCoro::Task<> sendFirstGreeting(std::optional<QString> message);
    bool firstGreetingPending() const { return m_firstGreetingPending; }
    void setFirstGreetingPending(bool pending);
    static inline const QString firstGreetingKey = QStringLiteral("vezaru.firstGreeting.client");

    // ---- browser sign-in
    QCoro::Task<> startBrowserSignIn();
    void openBrowserSignIn(const QUrl &url);
    Q_INVOKABLE void reopenBrowserSignIn();
    QCoro::Task<> cancelBrowserSignIn();
    QCoro::Task<> completeBrowserSignIn(NativeSignIn::Callback callback);
    void reportSignInProblem(const QString &text);
    const BrowserSignInState &browserSignIn() const { return m_browserSignIn; }
    void setBrowserSignIn(const BrowserSignInState &state);
    BrowserSignIn *browserFlow() const { return m_browser; }

    // ---- first run
    void beginFirstRun(const QString &personToken);
    // Starts the seat; without a token the kept one is read.
    QCoro::Task<> startSeatSetup(std::optional<QString> personToken = std::nullopt);
    void pollSeat(const QString &personToken);
    QCoro::Task<> nextIntroStep();
    void previousIntroStep();
    QCoro::Task<> finishFirstRun();
    QCoro::Task<> useDifferentAccount();
    QCoro::Task<> resumeSeatSetupAtLaunch();
    const std::optional<FirstRunStage> &firstRun() const { return m_firstRun; }
    void setFirstRun(const std::optional<FirstRunStage> &stage);
    bool seatTaskRunning() const { return m_seatTask.has_value(); }
    static inline const QString introSeenKey = QStringLiteral("vezaru.introSeen.v1");

    // ---- update prompt
    void apply(const UpdatePrompt::Event &event);
    Q_INVOKABLE void startUpdateInstall();
    Q_INVOKABLE void dismissUpdate();
    Q_INVOKABLE void manualRefresh();
    const UpdatePrompt &updatePrompt() const { return m_updatePrompt; }
    std::function<void()> checkForAppUpdate;
    std::function<void()> installUpdate;

    // ---- launch, session wiring, poll loops and the minute tick
    // One pass of a poll loop: whether it worked, and the wait before the next.
    struct PollPass {
        bool ok = true;
        double wait = 0;
    };
    using PollStep = QCoro::Task<PollPass> (AppModel::*)();
    static constexpr double approvalsEvery = 15, approvalsBusyEvery = 4, goalsEvery = 20, eventsEvery = 60,
                            homeEvery = 15, threadEvery = 3.0;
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
    int pollPassesRunning() const { return m_passesRunning; }
    // Runs until `cancel` fires: the step, then its wait (or a backed-off one after a failure).
    QCoro::Task<> pollLoop(double every, QPointer<PollAlarm> alarm, PollStep step, CancelToken cancel);
    QCoro::Task<PollPass> pollApprovals();
    QCoro::Task<PollPass> pollGoals();
    QCoro::Task<PollPass> pollEvents();
    QCoro::Task<PollPass> pollCrew();
    QCoro::Task<PollPass> pollThread();
    // (Re)starts following the conversation; the view stops it when it goes.
    void followThread();
    void stopFollowingThread();
    bool followingThread() const { return m_threadTask.has_value(); }
    PollAlarm *approvalsAlarm() const { return m_approvalsAlarm; }
    QCoro::Task<> loadWhoami();
    void checkHomeAvailability();
    const HomeAvailability &availability() const { return m_availability; }
    void startMinuteTicker();
    bool minuteTickerRunning() const;
    // Whether a main window is visible, not minimised and not covered; the shell
    // answers it. Without an answer no window counts as shown.
    std::function<bool()> windowOnScreen;
    bool mainWindowOnScreen() const { return windowOnScreen && windowOnScreen(); }
    // The undo coordinator told of a decision sent to the service.
    void decisionCommitted(const QString &draftId);
    bool hasPendingUndo() const;
    QCoro::Task<CommitReport> flushDecisions();
    QString decisionHeadline(const QString &draftId) const;
    int doneThisVisit() const { return m_doneThisVisit; }
    bool cancelledThisVisit() const { return m_cancelledThisVisit; }
    // The gate of the signed-in session's caches; closed when the session ends.
    const CacheGate &cacheGate() const { return m_cacheGate; }
    // Where the session's requests go: its own address when it is https or a
    // local test server, else the model's base URL.
    QUrl serverFor(const Session &session) const;
    // "reply-files" and "offline-viewer" lie beside the snapshot folder.
    QString replyFilesDirectory() const;
    QString offlineViewerDirectory() const;
    // Removes every snapshot and reply file.
    void clearCaches() const;

Q_SIGNALS:
    void routeChanged();
    void sheetChanged();
    void showAccountChanged();
    void movingStepChanged();
    void zoomSourceChanged();
    void legacyGroupOpenChanged();
    void homeAvailableChanged();
    void chiefFocusChanged();
    void selectedTabChanged();
    void chatPrefillChanged();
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
    void showConnectAppsChanged();
    void connectStatesChanged();
    void connectSearchChanged();
    void connectWaitingChanged();
    void connectMessageChanged();
    void signInChanged();
    void signInNoticeChanged();
    void isSigningOutChanged();
    void isRedeemingChanged();
    void heldSignInLinkChanged();
    void browserSignInChanged();
    void firstRunChanged();
    void firstGreetingPendingChanged();
    void pendingGroupOpenChanged();
    void updatePromptChanged();
    // ---- launch, session wiring, poll loops and the minute tick
    void doneThisVisitChanged();
    void cancelledThisVisitChanged();
    // A widget snapshot is due: publish it (not forced unless `force`).
    void widgetSnapshotDue(const WidgetSnapshot &snapshot, bool force);

private:
    // Stores `value` and emits `changed` only when it differs.
    template <typename T>
    bool assign(T &field, const T &value, void (AppModel::*changed)())
    {
        if (field == value)
            return false;
        field = value;
        Q_EMIT(this->*changed)();
        return true;
    }
    void setSession(const std::optional<Session> &session);
    void setIsSigningOut(bool on);
    void setIsRedeeming(bool on);
    void setConnectWaiting(const std::optional<QString> &provider);
    void setConnectMessage(const std::optional<QString> &message);
    void setShowConnectApps(bool show);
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
    static QCoro::Task<> runFakeCallback(QPointer<AppModel> self, QString state);
    static QCoro::Task<> runBeginFirstRun(QPointer<AppModel> self, QString personToken);
    static QCoro::Task<> runSeatStart(QPointer<AppModel> self, QString token, CancelToken cancel,
                                      OneShot<bool> done);
    static QCoro::Task<> runSeatPoll(QPointer<AppModel> self, QString token, CancelToken cancel);
    static QCoro::Task<> runLaunchSeatCheck(QPointer<AppModel> self, QString token);
    static QCoro::Task<> runPushNote(QPointer<PushCoordinator> push, PushServerFact fact);
    QCoro::Task<> applySignInOutcome(SignInOutcome outcome);
    QCoro::Task<> redeem(QString key);
    QCoro::Task<> finishNativeExchange(NativeExchange exchange);
    void handleSeatStart(SeatStarter::Outcome outcome, const QString &personToken);
    QCoro::Task<> handleSeatPoll(SeatPoller::Outcome outcome, QString personToken);
    void showSeatProblem(SeatPoller::Problem problem);
    void cancelSeatTask();
    void forgetPersonToken();

    // View forms of the properties.
    QVariantList routeForView() const;
    QString sheetId() const { return m_sheet ? m_sheet->id() : QString(); }
    QString movingStepId() const { return m_movingStep ? m_movingStep->id() : QString(); }
    QString zoomSourceForView() const { return m_zoomSource.value_or(QString()); }
    QString legacyGroupOpenForView() const { return m_legacyGroupOpen.value_or(QString()); }
    QString selectedTabWord() const { return AppTabs::rawValue(m_selectedTab); }
    void selectTabWord(const QString &word);
    QString chatPrefillForView() const { return m_chatPrefill.value_or(QString()); }
    bool hasChatPrefill() const { return m_chatPrefill.has_value(); }
    bool hasToast() const { return m_toast.has_value(); }
    QString toastText() const { return m_toast ? m_toast->text : QString(); }
    QString toastUndoLabel() const { return m_toast ? m_toast->undoLabel.value_or(QString()) : QString(); }
    QString toastTone() const { return m_toast ? Toast::toneWord(m_toast->tone) : QString(); }
    QString toastUndoTitleForView() const { return m_toastUndoTitle.value_or(QString()); }
    QString connectWaitingForView() const { return m_connectWaiting.value_or(QString()); }
    QString connectMessageForView() const { return m_connectMessage.value_or(QString()); }
    QString signInWord() const { return SignInState::word(m_signIn.kind); }
    QString signInText() const { return m_signIn.text; }
    QString signInNoticeForView() const { return m_signInNotice.value_or(QString()); }
    QString browserSignInWord() const { return BrowserSignInState::word(m_browserSignIn.kind); }
    QUrl browserSignInUrl() const { return m_browserSignIn.url; }
    QString firstRunWord() const { return m_firstRun ? FirstRunStage::word(m_firstRun->kind) : QString(); }
    int firstRunIntro() const { return m_firstRun ? m_firstRun->intro : 0; }
    QString firstRunText() const { return m_firstRun ? m_firstRun->text : QString(); }
    QString updatePromptWord() const { return UpdatePrompt::word(m_updatePrompt.kind); }
    QString updateVersion() const { return m_updatePrompt.version; }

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
    const AppleNameCache m_appleNames;
    const QString m_cacheDirectory;
    const UrlOpener m_opener;
    std::shared_ptr<PersonService> m_personService;
    BrowserSignIn *m_browser = nullptr;
    WebAuthSession *m_webAuth = nullptr;
    bool m_fakeBackend = false;
    bool m_started = false;
    OneShot<bool> m_logoutRetry;

    // Navigation.
    QList<GoalRoute> m_route;
    std::optional<HomeSheet> m_sheet;
    bool m_showAccount = false;
    std::optional<StepRef> m_movingStep;
    std::optional<QString> m_zoomSource;
    std::optional<QString> m_legacyGroupOpen;
    bool m_homeAvailable = false;
    bool m_chiefFocus = false;
    AppTab m_selectedTab = AppTab::Today;
    std::optional<QString> m_chatPrefill;
    QDateTime m_minute;

    // Session.
    std::optional<Session> m_session;
    bool m_locked = false;
    bool m_offlineCopy = false;
    std::unique_ptr<APIClient> m_api;
    std::unique_ptr<DashStores> m_stores;
    std::unique_ptr<UndoCoordinator> m_undo;
    std::unique_ptr<ChatSession> m_chat;
    QPointer<PushCoordinator> m_push; // never set in this application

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

    // Connect apps.
    bool m_showConnectApps = false;
    ConnectStates m_connectStates;
    std::optional<QStringList> m_connectable;
    int m_connectRevision = 0;
    QString m_connectSearch;
    std::optional<QString> m_connectWaiting;
    std::optional<QString> m_connectMessage;
    std::optional<CancelToken> m_connectPoll;

    // Sign-in.
    SignInState m_signIn;
    std::optional<QString> m_signInNotice;
    bool m_isSigningOut = false;
    bool m_isRedeeming = false;
    QSet<QString> m_redeemedKeys;
    std::optional<QString> m_heldSignInLink;
    BrowserSignInState m_browserSignIn;
    std::optional<QString> m_pendingGroupOpen;
    bool m_firstGreetingPending = false;

    // First run.
    std::optional<FirstRunStage> m_firstRun;
    std::optional<ReadySeat> m_readySeat;
    std::optional<CancelToken> m_seatTask; // set exactly while the seat setup runs
    bool m_finishingFirstRun = false;

    UpdatePrompt m_updatePrompt;

    // ---- launch, session wiring, poll loops and the minute tick
    void setDoneThisVisit(int count);
    void setCancelledThisVisit(bool cancelled);
    // Makes and publishes the widget snapshot, when one can be made.
    void refreshWidgetSnapshot();
    // Ends what belongs to the session in use: loops, follower, cache writes.
    void dropSessionServices();
    void installStoreCallbacks();
    // An answer of the service that the session's token is no longer valid.
    void sessionRejected();
    double pollJitter() const;
    static QCoro::Task<> runPollLoop(QPointer<AppModel> self, double every, QPointer<PollAlarm> alarm,
                                     PollStep step, CancelToken cancel);
    static QCoro::Task<> runRefresh(QPointer<AppModel> self);
    static QCoro::Task<> runSessionRejected(QPointer<AppModel> self);

    std::function<double()> m_jitter;
    PollAlarm *m_approvalsAlarm = nullptr;
    MinuteTicker *m_minuteTicker = nullptr;
    std::vector<CancelToken> m_pollTasks;
    std::optional<CancelToken> m_threadTask;
    int m_passesRunning = 0;
    CacheGate m_cacheGate;
    HomeAvailability m_availability;
    int m_doneThisVisit = 0;
    bool m_cancelledThisVisit = false;
};
