#pragma once
#include "app/nav/AppNav.h"
#include "app/nav/AppState.h"
#include "app/home/ChiefCard.h"
#include "app/home/HomeTalk.h"
#include "app/common/SessionBundle.h"
#include "base/Way.h"
#include "app/nav/Route.h"
#include "goals/Plan.h"
#include "home/ChiefLine.h"
#include "home/DayEventsListModel.h"
#include "home/DraftIdsListModel.h"
#include "home/ExpiredListModel.h"
#include "home/HomeChief.h"
#include "home/HomeGoalsListModel.h"
#include "home/HomeOrderHold.h"
#include "home/NeedsNowListModel.h"
#include "home/NextUpListModel.h"
#include "store/ResourceStoreBase.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

class Clock;
class ConversationArea;
class DraftsArea;
class GoalsArea;
class LaterOrder;
class SpeechEngine;

// What the home page sees: the open goals, what needs the person now, and the
// names and day of the home payload; the greeting, the assistant's line, the
// card and the list below it, the next event, the goals in their held order,
// the talk bar, the assistant's page and today's events. Lives as long as the
// model; each session hands it its bundle and takes it back at sign-out, when
// the lists empty. It lists what needs the person now in the order shared
// with the drafts area (the items put off at its end), and keeps the goals'
// held order.
class HomeArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(HomeGoalsListModel *goals READ goals CONSTANT)
    Q_PROPERTY(NeedsNowListModel *needsNow READ needsNow CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY changed)
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY changed)
    Q_PROPERTY(QString today READ today NOTIFY changed)
    Q_PROPERTY(int draftsWaiting READ draftsWaiting NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // ---- the home page
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QString failedText READ failedText NOTIFY changed)
    Q_PROPERTY(bool stale READ stale NOTIFY changed)
    Q_PROPERTY(QDateTime staleAsOf READ staleAsOf NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString ownerInitial READ ownerInitial NOTIFY changed)
    Q_PROPERTY(QString chiefText READ chiefText NOTIFY changed)
    Q_PROPERTY(QString chiefSecondLine READ chiefSecondLine NOTIFY changed)
    Q_PROPERTY(QString chiefSecondSpoken READ chiefSecondSpoken NOTIFY changed)
    Q_PROPERTY(QString chiefButton READ chiefButton NOTIFY changed)
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(QString cardItemId READ cardItemId NOTIFY changed)
    Q_PROPERTY(QString cardKey READ cardKey NOTIFY changed)
    Q_PROPERTY(int waitingCount READ waitingCount NOTIFY changed)
    Q_PROPERTY(NeedsNowListModel *more READ more CONSTANT)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    Q_PROPERTY(HomeGoalsListModel *heldGoals READ heldGoals CONSTANT)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)
    Q_PROPERTY(bool atMax READ atMax NOTIFY changed)
    Q_PROPERTY(bool allClear READ allClear NOTIFY changed)
    Q_PROPERTY(bool otherLineShowing READ otherLineShowing NOTIFY changed)
    Q_PROPERTY(HomeTalk *talk READ talk CONSTANT)
    // The card, the rows that act in place, and their actions.
    Q_PROPERTY(ChiefCard *chief READ chief CONSTANT)
    // ---- the assistant's page
    Q_PROPERTY(QString pageName READ pageName NOTIFY changed)
    Q_PROPERTY(QString settledLine READ settledLine NOTIFY changed)
    Q_PROPERTY(ExpiredListModel *expired READ expired CONSTANT)
    Q_PROPERTY(NeedsNowListModel *tray READ tray CONSTANT)
    Q_PROPERTY(int trayCount READ trayCount NOTIFY changed)
    Q_PROPERTY(QString traySummary READ traySummary NOTIFY changed)
    Q_PROPERTY(bool trayGoThrough READ trayGoThrough NOTIFY changed)
    // ---- your day
    Q_PROPERTY(DayEventsListModel *dayEvents READ dayEvents CONSTANT)
    Q_PROPERTY(QString askLabel READ askLabel NOTIFY changed)
    // ---- the Today page
    Q_PROPERTY(QString todayDate READ todayDate NOTIFY changed)
    Q_PROPERTY(QString todayGreeting READ todayGreeting NOTIFY changed)
    Q_PROPERTY(ResourceStoreBase *approvalsStore READ approvalsStore NOTIFY changed)
    Q_PROPERTY(ResourceStoreBase *goalsStore READ goalsStore NOTIFY changed)
    Q_PROPERTY(bool glanceShown READ glanceShown NOTIFY changed)
    Q_PROPERTY(int draftsToApprove READ draftsToApprove NOTIFY changed)
    Q_PROPERTY(int dueCount READ dueCount NOTIFY changed)
    Q_PROPERTY(QString waitingChip READ waitingChip NOTIFY changed)
    Q_PROPERTY(QString dueChip READ dueChip NOTIFY changed)
    Q_PROPERTY(QStringList visibleDrafts READ visibleDrafts NOTIFY changed)
    // Read through its list base, whose count the view tools can see (not through a template's).
    Q_PROPERTY(KeyedListModel *todayDrafts READ todayDrafts CONSTANT)
    Q_PROPERTY(DraftIdsListModel *reasonStrips READ reasonStrips CONSTANT)
    Q_PROPERTY(DraftIdsListModel *todayRows READ todayRows CONSTANT)
    Q_PROPERTY(NextUpListModel *nextUp READ nextUp CONSTANT)
    Q_PROPERTY(QString moreDueLine READ moreDueLine NOTIFY changed)

public:
    // What the home page shows; QML reads `HomeArea.Phase.Content`.
    enum class Phase { Loading, Failed, Content };
    Q_ENUM(Phase)
    // How the card presents itself: one item, the drafts waiting as a count, or nothing needing the person.
    enum class Mode { Card, Waiting, Clear };
    Q_ENUM(Mode)
    // The Today page's sections the glance chips scroll to.
    enum class Section { NeedsYou, NextUp };
    Q_ENUM(Section)

    // What the area, its card and its talk bar ask of the root, all of it
    // given at construction and asked only while a session is wired.
    struct Ways
    {
        // The layout in use.
        Way<bool()> homeLayout;
        // The session's own names; the assistant's is empty when the session gave none.
        Way<QString()> personName;
        Way<QString()> assistantName;
        // This visit: steps done, a draft cancelled, the time away, the day's first open.
        Way<int()> doneThisVisit;
        Way<bool()> cancelledThisVisit;
        Way<std::optional<HomeAway>()> visitAway;
        Way<bool()> firstOpenToday;
        // The goal just kept from the new-goal sheet, and word that the home placed it.
        Way<std::optional<QString>()> justKept;
        Way<void()> placedJustKept;
        // No sheet and no pushed page cover the home.
        Way<bool()> homeInFront;
        // The tap guard's hold on every tap while a list settles.
        Way<void(double seconds)> holdTaps;
        // Reads: the home payload again, everything again.
        Way<QCoro::Task<>()> refreshHome;
        Way<QCoro::Task<>()> refreshAll;
        // Navigation: the conversation with a prefilled line, a goal's page, a
        // sheet (none closes it), the assistant's page, the Goals tab, one page
        // back, a goal's page pushed (the card has the goals area scroll it to
        // its open question first), the draft editor, and a web link.
        Way<void(const QString &prefill)> talk;
        Way<void(const QString &goalId)> openGoal;
        Way<void(const std::optional<HomeSheet> &sheet)> showSheet;
        Way<void(const std::optional<QString> &prefill, bool focus)> openChief;
        Way<void()> showGoalsTab;
        Way<void()> goBack;
        Way<void(const QString &goalId)> answerGoal;
        Way<void(const QString &draftId)> requestEdit;
        Way<bool(const QUrl &link)> openLink;
        // An accessibility announcement.
        Way<void(const QString &text)> announce;
    };

    // The areas it reads beside its own: the drafts area's decisions hide
    // drafts; the goals area keeps the goals' progress, the step whose new day
    // is being picked and the step edits (shown at once, saved in order,
    // undoable from the toast) and marks the first launch seen; the
    // conversation is the one the talk bar sends into, with its follower and
    // the composer's waiting words; and the order of today's items is shared
    // with the drafts area. They, the speech engine and the clock outlive every session.
    HomeArea(DraftsArea *drafts, GoalsArea *goals, ConversationArea *conversation, LaterOrder *order,
             SpeechEngine *speech, Clock *time, Ways ways, QObject *parent = nullptr);

    // A session starts: the lists read its stores from now on.
    void beginSession(SessionBundle session);
    // The session ends: the lists empty.
    void endSession();
    // What the area was handed for this session; none while signed out.
    const SessionBundle *session() const { return m_session ? &*m_session : nullptr; }
    // The root's ways, for the card and the talk bar; ask them only while a session is wired.
    const Ways &ways() const { return m_ways; }
    // The areas beside it, for the card and the talk bar.
    GoalsArea *goalsArea() const { return m_goalsArea; }
    ConversationArea *conversation() const { return m_conversation; }
    // Something the lists show moved in the root (the minute, the layout, the visit's counts).
    void refresh();
    // A new visit began (the root counts each open): the goals' held order may start over.
    void newVisit();
    // Opens counted in this process; 0 before the first.
    int visit() const { return m_visit; }

    // Today's items that need the person, those put off at the end (the shared order's).
    QList<HomeItem> laterItems() const;
    // Puts the item at the end of today's list, remembered for the day.
    void putOff(const HomeItem &item);
    // The person's clock, the listed draft, the home payload's goal and the held plan.
    ClientClock clock() const;
    std::optional<Approval> approval(const QString &pid) const;
    std::optional<HomeGoal> crewGoal(const QString &goalId) const;
    std::optional<Plan> goalPlan(const QString &goalId) const;

    HomeGoalsListModel *goals() const { return m_goals; }
    NeedsNowListModel *needsNow() const { return m_needsNow; }
    bool loaded() const;
    QString ownerName() const;
    QString assistantName() const;
    QString today() const;
    int draftsWaiting() const;
    bool busy() const { return m_busy; }

    // ---- the home page
    // Content with a payload, Failed without one after a failed read, else Loading.
    Phase phase() const;
    QString failedText() const;
    bool stale() const;
    QDateTime staleAsOf() const;
    // The payload's first name, else the session's name.
    QString personName() const;
    QString greeting() const;
    QString ownerInitial() const;
    ChiefLine chiefLine() const;
    QString chiefText() const { return chiefLine().text; }
    QString chiefSecondLine() const { return chiefLine().secondLine.value_or(QString()); }
    QString chiefSecondSpoken() const;
    // The button's title, only when it comes with an action.
    QString chiefButton() const;
    Mode mode() const;
    QString cardItemId() const;
    // The card's identity: "waiting" holds it still while drafts behind it change.
    QString cardKey() const;
    int waitingCount() const;
    NeedsNowListModel *more() const { return m_more; }
    QString nextLine() const;
    HomeGoalsListModel *heldGoals() const { return m_heldGoals; }
    bool facesOn() const;
    bool atMax() const;
    bool allClear() const;
    // A first-launch or time-away line shows, so the Monday line keeps quiet.
    bool otherLineShowing() const;
    HomeTalk *talk() const { return m_talk; }
    ChiefCard *chief() const { return m_chief; }
    const HomeOrderHold &hold() const { return m_hold; }

    // ---- the assistant's page
    QString pageName() const;
    QString settledLine() const;
    ExpiredListModel *expired() const { return m_expired; }
    NeedsNowListModel *tray() const { return m_tray; }
    int trayCount() const { return int(m_needsNow->rows().size()); }
    static QString summaryLine(int drafts, int others);
    QString traySummary() const;
    bool trayGoThrough() const { return draftCount() >= 4; }

    // ---- your day
    DayEventsListModel *dayEvents() const { return m_dayEvents; }
    QString askLabel() const;

    // ---- the Today page
    QString todayDate() const;
    QString todayGreeting() const;
    ResourceStoreBase *approvalsStore() const;
    ResourceStoreBase *goalsStore() const;
    bool glanceShown() const;
    // The drafts the undo coordinator still shows, in payload order.
    QStringList visibleDrafts() const;
    // The same drafts as rows, and the cancelled drafts that ask why, in id order.
    DraftIdsListModel *todayDrafts() const { return m_todayDrafts; }
    DraftIdsListModel *reasonStrips() const { return m_reasonStrips; }
    // The Today section's rows: the drafts, and each cancelled draft that
    // asks why where its card stood, so the question comes where the person
    // was looking. An ask that never had a card here comes first.
    DraftIdsListModel *todayRows() const { return m_todayRows; }
    // `visible` in order, with each of `asks` that is not among them put back
    // after the row it followed in `before` (else first).
    static QStringList placeAsks(const QStringList &visible, const QStringList &asks, const QStringList &before);
    // Of those, the ones that have not failed.
    int draftsToApprove() const;
    int dueCount() const;
    QString waitingChip() const;
    QString dueChip() const;
    NextUpListModel *nextUp() const { return m_nextUp; }
    QString moreDueLine() const;
    // "Mark done" on a due step; held back when the list just moved.
    Q_INVOKABLE void markDone(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void seeAllGoals();
    // Before a jump to a section: taps held while the page scrolls, lists settling.
    Q_INVOKABLE void holdForJump(bool reduceMotion);
    // A draft's headline.
    Q_INVOKABLE QString draftLine(const QString &pid) const;

    // Shows the goal's page.
    Q_INVOKABLE void openGoal(const QString &goalId);
    // Moves an item of the needs-now list to the end of today.
    Q_INVOKABLE void putOff(const QString &itemId);
    // Reads the home payload again; `busy` while it runs.
    Q_INVOKABLE void reload();
    // Reads everything again (Refresh, Ctrl+R, "Try again").
    Q_INVOKABLE void refreshAll();
    Q_INVOKABLE void openAccount();
    // The assistant's page, its composer focused or not.
    Q_INVOKABLE void openChiefPage(bool focus);
    Q_INVOKABLE void performChiefAction();
    Q_INVOKABLE void openNewGoal();
    Q_INVOKABLE void openWaiting();
    Q_INVOKABLE void dismissSheet();
    // Back one page; the home page is the last.
    Q_INVOKABLE void goBack();
    // The page came on screen or went off it: the goals' held order follows.
    Q_INVOKABLE void arrive();
    Q_INVOKABLE void hide();
    // Your day: ask the assistant about an event, or join its meeting (web links only).
    Q_INVOKABLE void askAbout(const QString &eventId);
    Q_INVOKABLE bool openMeeting(const QString &eventId);
    // One line that names an item, for the rows that show it before its own card exists.
    Q_INVOKABLE QString itemLine(const QString &itemId) const;

Q_SIGNALS:
    void changed();
    void busyChanged();
    // The account sheet should open; it opens signed out too, while the home still loads.
    void accountWanted();

private:
    void relink();
    // What ran out while away, read again with every change.
    void applyExpired();
    void dropSession();
    void applyHeld();
    void settle(const QStringList &order);
    std::optional<QString> justKept() const;
    void placedJustKept();
    bool isFront() const;
    QStringList homeOrder() const;
    int draftCount() const;
    QList<HomeItem> items() const { return m_needsNow->rows(); }
    void setBusy(bool busy);
    void applyNextUp();
    void applyDrafts();
    static QCoro::Task<> runReload(QPointer<HomeArea> self, int generation, QCoro::Task<> read);

    DraftsArea *const m_drafts;
    GoalsArea *const m_goalsArea;
    ConversationArea *const m_conversation;
    LaterOrder *const m_order;
    Clock *const m_time;
    const Ways m_ways;
    std::optional<SessionBundle> m_session;
    int m_visit = 0;
    HomeGoalsListModel *const m_goals;
    NeedsNowListModel *const m_needsNow;
    NeedsNowListModel *const m_more;
    NeedsNowListModel *const m_tray;
    HomeGoalsListModel *const m_heldGoals;
    DayEventsListModel *const m_dayEvents;
    ExpiredListModel *const m_expired;
    HomeTalk *const m_talk;
    NextUpListModel *const m_nextUp;
    DraftIdsListModel *const m_todayDrafts;
    DraftIdsListModel *const m_reasonStrips;
    DraftIdsListModel *const m_todayRows;
    QStringList m_todayRowOrder;
    ChiefCard *m_chief = nullptr;
    int m_nextUpRemainder = 0;
    QList<QMetaObject::Connection> m_links;
    HomeOrderHold m_hold;
    QStringList m_lastOrder;
    bool m_onScreen = false;
    bool m_busy = false;
    int m_generation = 0;
};
