#pragma once
#include "app/goals/GoalPlanCardsModel.h"
#include "app/goals/GoalSheetCards.h"
#include "base/CalendarMonth.h"
#include "goals/Plan.h"
#include "store/ResourceStoreBase.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <optional>

class GoalsArea;

// The Goals tab as the screen draws it: one card per plan that is not
// archived, with its summary, its open steps grouped by when they are due,
// its done steps, and every step row's texts, keys and day choices; the
// step actions (tick, move) and the two step dialogs (move to a picked day,
// add a step). Days are the person's days, from the model's clock.
class GoalsTabState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ResourceStoreBase *store READ store NOTIFY storeChanged)
    Q_PROPERTY(GoalPlanCardsModel *cards READ cards CONSTANT)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY cardsChanged)
    Q_PROPERTY(QString today READ today NOTIFY cardsChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)
    Q_PROPERTY(QString addProblem READ addProblem NOTIFY addingChanged)

public:
    // A row's move choice (GoalMoveChoice::kind): a day it names, or the calendar to pick one.
    enum class ChoiceKind { Day, Pick };
    Q_ENUM(ChoiceKind)

    explicit GoalsTabState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    ResourceStoreBase *store() const;
    GoalPlanCardsModel *cards() const { return m_cards; }
    int cardCount() const { return int(m_cards->rowCount()); }
    QString today() const { return m_today; }
    bool adding() const { return m_adding; }
    QString addProblem() const { return m_addProblem; }

    // Step rows. Tick and the guarded moves ask the tap guard first.
    Q_INVOKABLE void toggleDone(const QString &planId, const QString &taskId);
    Q_INVOKABLE void moveTo(const QString &planId, const QString &taskId, const QString &day);
    Q_INVOKABLE void moveToTomorrow(const QString &planId, const QString &taskId);
    // True when the move control (or "Move to another day") may act now.
    Q_INVOKABLE bool allowMove(const QString &planId, const QString &taskId);
    // A step row's accessibility action by its name: ticks, or moves to
    // tomorrow, here; true when "Move to another day" passed the tap guard
    // and the card is to open its day picker.
    Q_INVOKABLE bool rowAction(const QString &planId, const QString &taskId, const QString &name);
    static inline const QString moveTomorrowText = QStringLiteral("Move to tomorrow");
    static inline const QString moveAnotherText = QStringLiteral("Move to another day");
    // The no-goals note's action: the conversation, prefilled.
    Q_INVOKABLE void talkAboutGoal();
    Q_INVOKABLE void refresh();

    // The move dialog: the step's title and the day the calendar opens on.
    Q_INVOKABLE GoalMoveDay moveInfo(const QString &planId, const QString &taskId) const;
    // A month of a calendar, `offset` months from the month of `anchor`.
    // Every day can be picked, past ones too.
    Q_INVOKABLE CalendarMonth calendarMonth(const QString &anchor, int offset) const;
    // "Mon, Dec 14, 2026" for the add dialog's day field.
    Q_INVOKABLE QString dayLabel(const QString &day) const;
    Q_INVOKABLE QString shiftDay(const QString &day, int days) const;

    // The add dialog: the plan's short name and today.
    Q_INVOKABLE GoalAddTask addInfo(const QString &planId) const;
    // The title has words once trimmed.
    Q_INVOKABLE bool titleReady(const QString &title) const;
    // Adds a step; an earlier sentence stays until this one's outcome.
    Q_INVOKABLE void addStep(const QString &planId, const QString &title, bool hasDay, const QString &day);
    // A new dialog starts without a sentence.
    Q_INVOKABLE void clearAddProblem();

    // Open steps by bucket for the card, from overdue to undated.
    static QList<GoalStepGroup> groups(const Plan &plan, const QString &today);
    // One step row's texts, keys and day choices.
    static GoalStepRow stepRow(const Plan &plan, const GoalTask &step, const QString &today, bool showDay);
    // "45 min · with Jonas", with the day first when asked.
    static QString metaLine(const GoalTask &step, const QString &today, bool showDay);
    // The day a move dialog opens on: the step's own calendar day, else today.
    static QString startDay(const QString &stepDay, const QString &today);

Q_SIGNALS:
    void storeChanged();
    void cardsChanged();
    void addingChanged();
    void stepAdded(const QString &planId, bool ok);
    // A tick or move this tab started ended (tests wait on it).
    void writeEnded();

private:
    // The area's today; empty without an area.
    QString clockToday() const;
    void relink();
    void rebuild();
    std::optional<Plan> plan(const QString &planId) const;
    std::optional<GoalTask> step(const QString &planId, const QString &taskId) const;
    GoalPlanCard card(const Plan &plan) const;

    static QCoro::Task<> runStatus(QPointer<GoalsTabState> self, Plan plan, GoalTask step, QString status);
    static QCoro::Task<> runMove(QPointer<GoalsTabState> self, Plan plan, GoalTask step, QString day);
    static QCoro::Task<> runAdd(QPointer<GoalsTabState> self, int generation, QString planId, QString title,
                                QString day);

    QPointer<GoalsArea> m_goals;
    GoalPlanCardsModel *const m_cards;
    QList<QMetaObject::Connection> m_links;
    QString m_today;
    bool m_adding = false;
    QString m_addProblem;
    int m_generation = 0;
};
