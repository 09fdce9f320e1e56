#pragma once
#include "app/goals/GoalHelperFace.h"
#include "app/goals/GoalPageCards.h"
#include "app/goals/GoalMessagesModel.h"
#include "app/goals/GoalSendingModel.h"
#include "app/goals/GoalStepLinesModel.h"
#include "conversation/ThreadRow.h"
#include "goals/HomeGoal.h"
#include "goals/Plan.h"
#include "voice/VoiceInput.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <optional>

class ChatSession;
class DraftsArea;
class GoalsArea;
class ResourceStoreBase;
class SpeechEngine;

// One goal page as the screen draws it: every text, list and switch of the
// header, guard card, top card, coming-up rows, whole plan, messages and the
// conversation foot, worked out from the goals area's stores; and the page's
// actions (tick, move, answers, sends). A page is whole, a summary or a
// conversation; two pages of one goal (summary beside conversation) are
// independent objects. Only transient page state lives here (ticked steps,
// folds, notes). The drafts area's undo coordinator says which drafts still show.
class GoalPageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString goalId READ goalId WRITE setGoalId NOTIFY goalIdChanged)
    Q_PROPERTY(Part part READ part WRITE setPart NOTIFY partChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY headerChanged)
    Q_PROPERTY(GoalHelperFace helper READ helper NOTIFY headerChanged)
    Q_PROPERTY(GoalPageHeader header READ header NOTIFY headerChanged)
    Q_PROPERTY(int swell READ swell NOTIFY swellChanged)
    Q_PROPERTY(GoalPageGuard guardCard READ guardCard NOTIFY guardCardChanged)
    Q_PROPERTY(bool guardBusy READ guardBusy NOTIFY guardCardChanged)
    Q_PROPERTY(QString guardNote READ guardNote NOTIFY guardCardChanged)
    Q_PROPERTY(GoalPageFirstNote firstNote READ firstNote NOTIFY firstNoteChanged)
    Q_PROPERTY(GoalPageTop top READ top NOTIFY topChanged)
    Q_PROPERTY(QString cardNote READ cardNote NOTIFY topChanged)
    Q_PROPERTY(bool outcomeBusy READ outcomeBusy NOTIFY topChanged)
    Q_PROPERTY(QString finishVia READ finishVia NOTIFY finishViaChanged)
    Q_PROPERTY(QString today READ today NOTIFY planChanged)
    Q_PROPERTY(GoalStepLinesModel *late READ late CONSTANT)
    Q_PROPERTY(GoalStepLinesModel *coming READ coming CONSTANT)
    Q_PROPERTY(GoalPagePlan plan READ plan NOTIFY planChanged)
    Q_PROPERTY(bool wholePlanOpen READ wholePlanOpen WRITE setWholePlanOpen NOTIFY planChanged)
    Q_PROPERTY(GoalMessagesModel *messages READ messages CONSTANT)
    // No rows yet, from the snapshot or the service, and no failed read: the
    // conversation shows a loading sign rather than an empty column.
    Q_PROPERTY(bool messagesLoading READ messagesLoading NOTIFY messagesLoadingChanged)
    Q_PROPERTY(GoalSendingModel *outgoing READ outgoing CONSTANT)
    Q_PROPERTY(bool showEarlier READ showEarlier WRITE setShowEarlier NOTIFY foldChanged)
    Q_PROPERTY(GoalPageFold fold READ fold NOTIFY foldChanged)
    Q_PROPERTY(GoalPageWriting writing READ writing NOTIFY writingChanged)
    Q_PROPERTY(GoalPageFoot foot READ foot NOTIFY footChanged)
    Q_PROPERTY(QString composerHint READ composerHint NOTIFY footChanged)
    Q_PROPERTY(VoiceInput *voice READ voice CONSTANT)
    Q_PROPERTY(QString dictationNote READ dictationNote NOTIFY dictationNoteChanged)
    Q_PROPERTY(QString micLabel READ micLabel NOTIFY dictationNoteChanged)

public:
    // Before the home payload is read, the goal is on it, or it left the list.
    enum class State { Loading, Ready, Missing };
    Q_ENUM(State)
    // The sections and the conversation, the sections alone, or the conversation alone.
    enum class Part { Whole, Summary, Conversation };
    Q_ENUM(Part)
    // The top card's `kind`.
    enum class TopKind { Approval, Late, Waiting, Planning, Next, None, Outcome, Missed };
    Q_ENUM(TopKind)
    // The top card's second button (`sideAction`): a day later, another day, or Monday.
    enum class SideAction { Tomorrow, AnotherDay, Monday };
    Q_ENUM(SideAction)
    // A conversation row's `kind`: a line of the service, the person's, or the helper's.
    enum class MessageKind { System, Mine, Helper };
    Q_ENUM(MessageKind)
    // The writing line's `kind`: nothing, the helper writing, or no answer in time.
    enum class WritingKind { Idle, Typing, Stalled };
    Q_ENUM(WritingKind)
    // The foot's `waitKind` while the first note is awaited.
    enum class WaitKind { NoWait, Writing, NoAnswer };
    Q_ENUM(WaitKind)

    // The no-answer line's button, which sends the person's last words again.
    static inline const QString askAgainLabel = QStringLiteral("Ask again");
    GoalPageState(GoalsArea *goals, DraftsArea *drafts, SpeechEngine *speech, QObject *parent = nullptr);
    // The areas handed after construction, as QML hands them; the first ones
    // count. Without both the page shows nothing.
    void attach(GoalsArea *goals, DraftsArea *drafts);
    ~GoalPageState() override;

    QString goalId() const { return m_goalId; }
    void setGoalId(const QString &goalId);
    Part part() const { return m_part; }
    void setPart(Part part);
    bool onScreen() const { return m_onScreen; }
    // The page came on screen or left it: polling and the seen date follow.
    void setOnScreen(bool on);
    State state() const { return m_state; }
    bool facesOn() const { return m_facesOn; }
    GoalHelperFace helper() const { return m_helper; }
    GoalPageHeader header() const { return m_header; }
    int swell() const { return m_swell; }
    GoalPageGuard guardCard() const { return m_guardCard; }
    bool guardBusy() const { return m_guardBusy; }
    QString guardNote() const { return m_guardNote; }
    GoalPageFirstNote firstNote() const { return m_firstNote; }
    GoalPageTop top() const { return m_top; }
    QString cardNote() const { return m_cardNote; }
    bool outcomeBusy() const { return m_outcomeBusy; }
    QString finishVia() const { return m_finishVia; }
    QString today() const { return m_today; }
    GoalStepLinesModel *late() const { return m_late; }
    GoalStepLinesModel *coming() const { return m_coming; }
    GoalPagePlan plan() const { return m_plan; }
    bool wholePlanOpen() const { return m_wholePlanOpen; }
    void setWholePlanOpen(bool open);
    GoalMessagesModel *messages() const { return m_messages; }
    bool messagesLoading() const { return m_messagesLoading; }
    GoalSendingModel *outgoing() const { return m_outgoing; }
    bool showEarlier() const { return m_showEarlier; }
    void setShowEarlier(bool all);
    GoalPageFold fold() const { return m_fold; }
    GoalPageWriting writing() const { return m_writing; }
    GoalPageFoot foot() const { return m_foot; }
    QString composerHint() const { return m_composerHint; }
    VoiceInput *voice() const { return m_voice; }
    // Why dictation could not start; empty otherwise.
    QString dictationNote() const { return m_voice->error(); }
    QString micLabel() const;
    const QSet<QString> &ticked() const { return m_ticked; }

    // Steps. Taps that the tap guard holds back do nothing but its nudge.
    Q_INVOKABLE void markDone(const QString &stepId, const QString &toast = {});
    Q_INVOKABLE void moveToTomorrow(const QString &stepId);
    Q_INVOKABLE void remindMonday(const QString &stepId);
    Q_INVOKABLE void startMove(const QString &stepId);
    Q_INVOKABLE void moveTo(const QString &stepId, const QString &day);
    Q_INVOKABLE void keepDay();
    // Sheets the page asks the window for.
    Q_INVOKABLE void readDraft(const QString &pid);
    Q_INVOKABLE void openAddStep();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void backToHome();
    // Closes the sheet this page's goal asked for (add a step, settings).
    Q_INVOKABLE void closeSheet();
    // Outcome cards: "met" opens the finish sheet, other answers are written.
    Q_INVOKABLE void finishYes();
    Q_INVOKABLE void answerOutcome(const QString &state, const QString &via);
    Q_INVOKABLE void closeFinish();
    Q_INVOKABLE void finishGoal();
    // Guard card.
    Q_INVOKABLE void raiseBudget();
    Q_INVOKABLE void decideHandoff(const QString &hid, bool approve);
    // Header.
    Q_INVOKABLE void acknowledgeNote();
    // Conversation.
    Q_INVOKABLE void pickChoice(const QString &text);
    // True when the text went (the composer then empties); false keeps it.
    Q_INVOKABLE bool send(const QString &draft);
    Q_INVOKABLE void askAgain(const QString &text);
    Q_INVOKABLE void retryOutgoing(const QString &id);
    Q_INVOKABLE void removeOutgoing(const QString &id);
    Q_INVOKABLE void showNewMessages();
    // Where the page's step rows and top card stand now (each key's frame in
    // the page's visible area), so that the tap guard holds taps on rows that moved.
    Q_INVOKABLE void reportRows(const QStringList &keys, const QList<QRectF> &frames);
    // The microphone: starts dictation, or stops it. The composer takes the
    // voice's `heard` text as its draft; sending and leaving the page stop it.
    Q_INVOKABLE void dictate();
    // Where to scroll for the question of a planning card: its message row,
    // or the end of the conversation before the question came.
    Q_INVOKABLE GoalScrollTarget questionTarget() const;
    // Clears a pending scroll request for this goal and answers the row key
    // to show; empty when nothing is asked or the question has not come.
    Q_INVOKABLE QString takeQuestionScroll();

    // The whole plan under its headings, as WholePlanList shows it.
    static QList<GoalPlanSection> planSections(const QList<GoalTask> &steps, const QString &first, const QString &helper);

Q_SIGNALS:
    void goalIdChanged();
    void partChanged();
    void onScreenChanged();
    void stateChanged();
    void headerChanged();
    void swellChanged();
    void guardCardChanged();
    void firstNoteChanged();
    void topChanged();
    void finishViaChanged();
    void planChanged();
    void foldChanged();
    void writingChanged();
    void footChanged();
    void dictationNoteChanged();
    void messagesLoadingChanged();
    // A sentence for assistive technology (the helper replied, is writing).
    void announce(const QString &text);
    // The composer should take the focus (a choice asked for a typed answer).
    void focusComposer();
    // The number of thread rows changed (the page retries a question scroll).
    void rowCountChanged();
    // A write this page started ended (tests wait on it).
    void writeEnded();

private:
    void relink();
    void refresh();
    void refreshTimed();
    void stopPolling();
    // Tells the area the page came on screen or left it: polling, the seen date, the tap guard's rows.
    void showing(bool on);
    std::optional<Plan> shownPlan() const;
    QList<ThreadRow> threadRows() const;
    ChatSession *chat() const;
    void buildHeader(const HomeGoal &goal);
    void buildGuard(const std::optional<HomeGoal> &goal);
    void buildTop(const HomeGoal &goal, const GoalTop &top);
    void buildLists(const HomeGoal &goal, const GoalTop &top);
    void buildMessages(const HomeGoal &goal, const QList<ThreadRow> &rows);
    void buildWriting(const std::optional<HomeGoal> &goal);
    void buildFoot(const std::optional<HomeGoal> &goal, const QList<ThreadRow> &rows);
    GoalStepLine stepRow(const GoalTask &step, const QString &prefix, const HomeGoal &goal) const;
    bool isDraftLive(const QString &pid) const;
    QString ownerFirst() const;
    QString assistantName() const;
    void setCardNote(const QString &note);
    void setGuard(bool busy, const QString &note);

    static QCoro::Task<> runTick(QPointer<GoalPageState> self, Plan plan, GoalTask step, QString toast);
    static QCoro::Task<> runMove(QPointer<GoalPageState> self, Plan plan, GoalTask step, QString day,
                                 std::optional<QString> toast);
    static QCoro::Task<> runOutcome(QPointer<GoalPageState> self, QString goalId, QString state, QString via);
    static QCoro::Task<> runGuard(QPointer<GoalPageState> self, QString goalId, bool budget, QString hid, bool approve);
    static QCoro::Task<> runSend(QPointer<GoalPageState> self, QString goalId, QString text);
    static QCoro::Task<> runRetry(QPointer<ChatSession> chat, QUuid id);

    QPointer<GoalsArea> m_goals;
    QPointer<DraftsArea> m_drafts;
    GoalStepLinesModel *const m_late;
    GoalStepLinesModel *const m_coming;
    GoalMessagesModel *const m_messages;
    GoalSendingModel *const m_outgoing;
    VoiceInput *const m_voice;
    QList<QMetaObject::Connection> m_links;
    QPointer<ResourceStoreBase> m_thread;
    QPointer<ChatSession> m_chat;
    QTimer m_tick; // the writing line once a second, the wait line every 20 s
    int m_ticks = 0;
    bool m_refreshQueued = false;

    QString m_goalId;
    Part m_part = Part::Whole;
    bool m_onScreen = false;
    bool m_polling = false;
    State m_state = State::Loading;
    bool m_messagesLoading = false;
    bool m_facesOn = true;
    GoalHelperFace m_helper;
    GoalPageHeader m_header;
    int m_swell = 0;
    std::optional<qint64> m_doneSeen;
    GoalPageGuard m_guardCard;
    bool m_guardBusy = false;
    QString m_guardNote;
    GoalPageFirstNote m_firstNote;
    GoalPageTop m_top;
    QString m_cardNote;
    bool m_outcomeBusy = false;
    QString m_finishVia;
    QString m_today;
    GoalPagePlan m_plan;
    bool m_wholePlanOpen = false;
    bool m_showEarlier = false;
    GoalPageFold m_fold;
    GoalPageWriting m_writing;
    WritingKind m_writingKind = WritingKind::Idle;
    GoalPageFoot m_foot;
    QString m_composerHint;
    QSet<QString> m_ticked;
    std::optional<QDateTime> m_seenAt;
    bool m_pillGone = false;
    std::optional<QDateTime> m_waitingSince;
    qsizetype m_rowCount = -1;
    bool m_sending = false;
    const QUuid m_listView = QUuid::createUuid(); // this page in the tap guard's "goal" list
};
