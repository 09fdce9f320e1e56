#pragma once
#include "app/goals/GoalSheetCards.h"
#include "app/nav/AppState.h"
#include "app/common/AppToastOptions.h"
#include "app/common/SessionBundle.h"
#include "base/CalendarMonth.h"
#include "base/Way.h"
#include "devices/HapticWord.h"
#include "goals/GoalEdits.h"
#include "goals/GoalMoment.h"
#include "app/nav/Route.h"
#include "goals/GoalPlansListModel.h"
#include "goals/GoalStepsListModel.h"
#include "goals/GoalWrite.h"
#include "goals/HelperFaceUpdate.h"
#include "goals/MeetReplies.h"
#include "goals/NewGoalOutcome.h"
#include "net/APIClient.h"
#include "store/SnapshotCache.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUuid>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>

class ChatSession;
class Clock;
class QSettings;

// What the goal screens see: every goal's plan, the steps of the goal on
// screen (`goalId`), and adding a step. Lives as long as the model; each
// session hands it its bundle, from which it reads the plans and makes the
// session's step edits, and takes it back at sign-out, when the lists empty.
// It keeps each goal's thread and chat, polled while a page of the goal shows.
class GoalsArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GoalPlansListModel *plans READ plans CONSTANT)
    Q_PROPERTY(GoalStepsListModel *steps READ steps CONSTANT)
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)

public:
    // What a goal's thread needs signed out too, since a goal page may show
    // before a session: the service for a client that sends no token, and the
    // snapshot cache under the gate of the moment. Without a service address
    // there are no threads signed out.
    struct ThreadSetup
    {
        QUrl baseURL;
        APIClient::Options options;
        std::function<SnapshotCache()> cache;
    };

    // What the area asks of the root, all of it given at construction and
    // asked only while a session is wired.
    struct Ways
    {
        // The layout in use: the home's haptics, counts and moments follow it.
        Way<bool()> homeLayout;
        // A toast with its tone and undo (a step edit's "Undo"), a haptic, a step
        // ticked off in this visit, and the moment a tick reached (halfway, the week done).
        Way<void(const QString &text, AppToastOptions options)> toastWith;
        Way<void(HapticWord word)> haptic;
        Way<void()> countDone;
        Way<void(const GoalMoment &moment)> showMoment;
        // The home payload read again.
        Way<QCoro::Task<>()> refreshHome;
        // Navigation: the sheet on screen (none closes it) and the pages pushed
        // over the home; the goal kept from the new-goal sheet; a goal's page
        // grown from its tile; the conversation with a prefilled line.
        Way<void(const std::optional<HomeSheet> &sheet)> showSheet;
        Way<std::optional<HomeSheet>()> sheet;
        Way<QList<Route>()> route;
        Way<void(const QList<Route> &route)> setRoute;
        Way<void(const QString &goalId)> keep;
        Way<void(const QString &goalId)> zoomToGoal;
        Way<void(const QString &prefill)> talk;
        // An accessibility announcement.
        Way<void(const QString &text)> announce;
        // A goal's thread read refused the session's token; and word that its
        // poller read the goals and the home again, whose answer may change the layout.
        Way<void()> rejected;
        Way<void()> checkHomeLayout;
    };

    // `time` is the root's clock, for today's day while signed out.
    GoalsArea(Clock *time, Ways ways, ThreadSetup threads = {}, QObject *parent = nullptr);
    ~GoalsArea() override;

    // A session starts: its plans show and its step edits are made.
    void beginSession(SessionBundle session);
    // The session ends: its step edits, threads and chats go and the lists empty.
    void endSession();
    // The same without a signal, for the root's own end, when no view reads the area any more.
    void dropSession();
    // The session's step edits go (saves still on their way land nowhere); the lists stay.
    void dropEdits();
    // Every goal's thread, chat and poller go: they hold the session's client.
    void dropThreads();

    GoalPlansListModel *plans() const { return m_plans; }
    GoalStepsListModel *steps() const { return m_steps; }
    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    bool busy() const { return m_busy; }
    QString problem() const { return m_problem; }

    // Shows the goal's page.
    Q_INVOKABLE void openGoal(const QString &goalId);
    // Adds a step to the goal ("yyyy-MM-dd" or empty for no day); `stepAdded` tells how it went.
    Q_INVOKABLE void addStep(const QString &goalId, const QString &title, const QString &day);

    // Goal pages on screen, counted per goal: the goal's thread is polled
    // while at least one shows it, so a page leaving never stops the polling
    // of a page of the same goal that came meanwhile.
    void pageShown(const QString &goalId);
    void pageHidden(const QString &goalId);
    int pagesShowing(const QString &goalId) const { return m_pages.value(goalId); }

    // The session's plans, home payload and drafts; none while signed out (`sessionChanged` tells).
    GoalsStore *goals() const { return m_session ? m_session->goals : nullptr; }
    HomeStore *home() const { return m_session ? m_session->homeIfOffered() : nullptr; }
    ApprovalsStore *approvals() const { return m_session ? m_session->approvals : nullptr; }
    std::optional<Approval> approval(const QString &pid) const;
    // The root's clock, signed out too.
    Clock *time() const { return m_time; }
    // The person's clock; signed out, this computer's zone.
    ClientClock clock() const;
    // Shows a home sheet (none closes it); signed out there is none to show.
    void showSheet(const std::optional<HomeSheet> &sheet);
    // Closes the sheet on screen when it is of this kind; another one opened meanwhile stays.
    void closeSheet(HomeSheet::Kind kind);
    // The sheet on screen, and the pages pushed over the home (replaced by `setRoute`).
    std::optional<HomeSheet> sheet() const;
    QList<Route> route() const;
    void setRoute(const QList<Route> &route);
    // The goal just kept from the new-goal sheet, which the home places.
    void keep(const QString &goalId);
    // A goal's thread and chat, made on first use and kept until the session
    // changes; signed out they read without a token (none without a service).
    ThreadStore *goalThread(const QString &goalId);
    ChatSession *goalChat(const QString &goalId);
    // Polls the goal's thread (again from the start when it already runs), or no more.
    void openGoalThread(const QString &goalId);
    void stopGoalPolling(const QString &goalId);
    bool isPollingGoal(const QString &goalId) const { return m_goalPollers.contains(goalId); }
    // Posts the person's words to the goal's helper, then reads its thread again.
    QCoro::Task<> sendToGoal(QString goalId, QString text);
    // When the person last left the goal's page, kept per installation.
    std::optional<QDateTime> goalSeen(const QString &goalId) const;
    void markGoalSeen(const QString &goalId, const QDateTime &at);
    static constexpr double goalPollSeconds = 5;
    bool signedIn() const { return m_session.has_value(); }
    // A goal's page grown from its tile, and the new-goal sheet.
    void zoomToGoal(const QString &goalId);
    void openNewGoal();
    // The conversation with a prefilled line.
    void talk(const QString &prefill);
    // Whether a tap may act now; signed out nothing holds taps back.
    bool allowTap(const QString &verb, const QString &key);
    // The window is locked: nothing may be decided or sent. Signed out there is no lock.
    bool locked() const;
    // Signed in and not locked.
    bool canAct() const { return m_session && !locked(); }
    // The home payload's goal and the plans' plan by id.
    std::optional<HomeGoal> crewGoal(const QString &goalId) const;
    std::optional<Plan> goalPlan(const QString &goalId) const;
    // The celebrations switch the account page sets, read from the session's defaults.
    bool celebrationsOn() const;
    QSettings *defaults() const { return m_session ? m_session->defaults : nullptr; }
    // This installation's id in the session; empty signed out.
    QString client() const { return m_session ? m_session->client : QString(); }
    APIClient *api() const { return m_session ? m_session->api : nullptr; }
    void announce(const QString &text);

    // Adds a step: nothing when it went through (the plans are read again), else its sentence.
    QCoro::Task<std::optional<QString>> sendStep(QString goalId, QString title, QString day);

    // Step edits: shown at once, saved in order, undoable from the toast.
    // True when saved or its outcome is unknown; false when not saved or not done.
    QCoro::Task<bool> setStepStatus(Plan plan, GoalTask step, QString status, bool announce,
                                    std::optional<QString> line = std::nullopt);
    QCoro::Task<> moveStep(Plan plan, GoalTask step, QString day, std::optional<QString> text = std::nullopt);
    // Goal writes. Each refuses while locked and needs a session; nothing on
    // success (home and goals read again), else the sentence to show.
    QCoro::Task<APIResult<JSONValue>> postGoalWrite(GoalWrite write);
    QCoro::Task<std::optional<QString>> sendGoalWrite(GoalWrite write);
    QCoro::Task<std::optional<QString>> setGoalOutcome(QString goalId, QString state, QString via);
    QCoro::Task<std::optional<QString>> closeGoal(QString goalId, QString way, std::optional<QString> engraving,
                                                  QString via);
    QCoro::Task<std::optional<QString>> reopenGoal(QString goalId);
    // New goals and the helper proposed for them.
    QCoro::Task<NewGoalOutcome> createGoal(QString text, QString nonce);
    QCoro::Task<std::optional<MeetAnother>> anotherHelper(QString goalId);
    QCoro::Task<std::optional<QString>> keepHelper(QString goalId);
    QCoro::Task<> discardHelper(QString goalId);
    QCoro::Task<> markHelperIntroShown(QString goalId);
    QCoro::Task<> markFirstLaunchSeen();
    // Helpers' names and faces, and faces on or off for the person.
    QCoro::Task<APIResult<HelperIdentity>> newFace(QString goalId);
    QCoro::Task<APIResult<HelperIdentity>> firstFace(QString goalId);
    QCoro::Task<RenameOutcome> renameHelper(QString goalId, QString name, bool force);
    QCoro::Task<std::optional<QString>> setHelperFaces(bool on);

    // The session's step edits; none while signed out.
    GoalEdits *edits() const { return m_edits.data(); }
    // The goal's progress from the held plan, over the home goal's own.
    GoalProgress goalProgress(const QString &goalId) const;

    // The step whose new day is being picked, on the home's card or a goal's page.
    const std::optional<StepRef> &movingStep() const { return m_movingStep; }
    void setMovingStep(const std::optional<StepRef> &step);
    // The goal whose page scrolls to its open question when it shows; the page takes it.
    const std::optional<QString> &questionScrollGoal() const { return m_questionScrollGoal; }
    void setQuestionScrollGoal(const std::optional<QString> &goalId);
    // A goal page's rows in the tap guard, which stays the root's: shown, hidden,
    // and where they stand ({key: rect}), so that taps on rows that moved wait.
    static inline const QString pageRows = QStringLiteral("goal");
    void pageRowsShown(const QUuid &view);
    void pageRowsHidden(const QUuid &view);
    void reportPageRows(const QUuid &view, const QHash<QString, QRectF> &rows);

    // What the add-step sheet shows for a goal: its name, the lines around the
    // form, today's day and the three nearby days.
    Q_INVOKABLE GoalAddStep addStepInfo(const QString &goalId) const;
    // The preview's details: "No day", "Today" or "Fri, Mar 6", then " · yours".
    Q_INVOKABLE QString addStepDetails(const QString &day) const;
    // Today's day in the person's zone.
    Q_INVOKABLE QString today() const;
    // A month of the day picker's calendar, `offset` months from today's;
    // days before today (in the person's zone) are closed.
    Q_INVOKABLE CalendarMonth calendarMonth(int offset) const;

Q_SIGNALS:
    void goalIdChanged();
    void busyChanged();
    void problemChanged();
    void stepAdded(const QString &goalId, bool ok);
    // A session began or ended: its stores came or went.
    void sessionChanged();
    // The root's minute: lines that hold for a day follow the day turning.
    void minute();
    // For the root, which keeps navigation: a goal's page wanted.
    void goalWanted(const QString &goalId);
    void movingStepChanged();
    void questionScrollGoalChanged();
    // The root's word that whether the person may act moved (the session or the lock).
    void canActChanged();
    // The root's word that a session's stores were wired (their snapshots read)
    // or cleared: a goal's page links to them anew only then, never halfway.
    void storesChanged();
    // For the root's tap guard: a list of rows shown, hidden or laid out anew.
    void listShown(const QString &list, const QUuid &view);
    void listHidden(const QString &list, const QUuid &view);
    void listLaidOut(const QString &list, const QUuid &view, const QHash<QString, QRectF> &rows);

private:
    void wireEdits();
    void retarget();
    void refresh();
    void showStepNotice(const StepNotice &notice);
    static QCoro::Task<> runStepUndo(QPointer<GoalsArea> self, GoalEdits::EditRef edit, bool undoneHaptic);
    // Sends a goal write whatever the lock: no client gives unreachable, ill-formed ids "bad-id".
    QCoro::Task<APIResult<JSONValue>> sendWithoutLockCheck(GoalWrite write);
    QCoro::Task<APIResult<HelperIdentity>> sendHelperWrite(GoalWrite write);
    QCoro::Task<> refreshHomeThenGoals();
    static QCoro::Task<std::optional<QString>> settleGoalWrite(QPointer<GoalsArea> self, APIResult<JSONValue> reply);
    static QCoro::Task<> runRefresh(QPointer<ResourceStoreBase> store);
    // The area is alive and still on the session whose client `api` was when a call began.
    static bool sameClient(const QPointer<GoalsArea> &self, const QPointer<APIClient> &api);
    void setBusy(bool busy);
    void setProblem(const QString &problem);
    static QCoro::Task<> runAddStep(QPointer<GoalsArea> self, int generation, QString goalId, QString title,
                                    QString day);
    APIClient *threadClient();
    QString goalSeenKey(const QString &goalId) const;
    static QCoro::Task<> runGoalPoller(QPointer<GoalsArea> self, QPointer<ThreadStore> store, CancelToken cancel);

    Clock *const m_time;
    const Ways m_ways;
    std::optional<SessionBundle> m_session;
    QPointer<GoalEdits> m_edits;
    GoalPlansListModel *const m_plans;
    GoalStepsListModel *const m_steps;
    QList<QMetaObject::Connection> m_links;
    QString m_goalId;
    bool m_busy = false;
    QString m_problem;
    int m_generation = 0;
    QHash<QString, int> m_pages;
    std::optional<StepRef> m_movingStep;
    std::optional<QString> m_questionScrollGoal;
    const ThreadSetup m_threadSetup;
    std::unique_ptr<APIClient> m_signedOutClient;
    std::map<QString, std::unique_ptr<ChatSession>> m_goalChats;
    std::map<QString, std::unique_ptr<ThreadStore>> m_goalThreads;
    QHash<QString, CancelToken> m_goalPollers;
};
